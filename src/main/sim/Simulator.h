#pragma once
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/Clock.h"
#include "main/sim/ProgramOptions.h"
#include "main/sim/Script.h"
#include "main/sim/SimHost.h"
#include "main/sim/SimObserver.h"
#include "main/sim/SimOutput.h"
#include "main/sim/SimTime.h"

namespace eng {
class Engine;
namespace sdl {
class SdlRenderer;
}
}  // namespace eng

namespace tidemew::sim {

// The headless game driven by a script: one simulated process at a time (engine + application),
// an offscreen surface, virtual time and the scripted host.
class Simulator {
  public:
    // Store paths must be set (the caller picks temporary files when none were given).
    Simulator(const ProgramOptions& options, std::ostream& out);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Runs the script to its end: 0, or 2 after printing "error: ..." when it cannot go on.
    int run(std::istream& script);

  private:
    // Process life. launch() returns "" or why the game cannot start (its store is in use).
    std::string launch();
    void endProcess();
    void shutdown();
    bool running() const { return engine_ != nullptr; }

    // Commands; each returns "" or the reason the script cannot go on.
    std::string execute(const Command& cmd);
    // "" when moving the calendar by `seconds` keeps it within the limits, else why not.
    std::string checkMove(const char* name, int64_t seconds) const;
    int refusedError(const eng::Store& store);
    std::string checkAllowed(const Command& cmd) const;
    std::string wait(double seconds);
    std::string tap(double x, double y);
    std::string swipe(const Command& cmd);
    std::string press(const Command& cmd);
    std::string key(bool back);
    std::string toBackground();
    std::string toForeground();
    std::string restart();
    std::string screenshot(const std::string& file);
    std::string dumpScene();
    std::string dumpStore();
    std::string dumpFrames();
    std::string dumpTouch();
    std::string writeStore(const Command& cmd);

    // Frames: answer the host's pending replies, step the game, move the calendar.
    void frame();
    void frames(int64_t count);
    // Ends the process when the host was told to exit; true while the process still runs.
    bool settle();

    ProgramOptions options_;
    SimOutput out_;
    SimObserver observer_;
    SimHost host_;
    SimTime time_;
    eng::VirtualClock clock_;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
    std::unique_ptr<eng::Engine> engine_;
    bool launchedOnce_ = false;
    bool background_ = false;
    bool ended_ = false;  // the host ended the process ("ExitAd")
    // The engine's frame counts at the last `dump frames` (or at launch).
    uint64_t drawnBefore_ = 0;
    uint64_t skippedBefore_ = 0;
};

}  // namespace tidemew::sim
