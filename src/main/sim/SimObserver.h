/*
 * Turns each engine callback into one tagged output line as soon as it arrives, so engine events
 * mix with the host's and the script's own lines in the order they occur.
 */
#pragma once
#include "engine/Observer.h"
#include "main/sim/SimOutput.h"

namespace tidemew::sim {

// Prints what the engine reports: scenes, music, effects, its log and missing resources.
class SimObserver : public eng::Observer {
  public:
    explicit SimObserver(SimOutput& out) : out_(out) {}
    void onLog(const std::string& text) override { out_.line("log", text); }
    void onMissing(const std::string& name) override { out_.line("missing", name); }
    void onSceneRunning(const std::string& name) override { out_.line("scene", name); }
    void onMusic(const std::string& what) override { out_.line("music", what); }
    void onEffect(const std::string& name) override { out_.line("effect", name); }
    void onEffects(const std::string& what) override { out_.line("effects", what); }

  private:
    // Borrowed, not owned: the SimOutput must outlive this observer.
    SimOutput& out_;
};

}  // namespace tidemew::sim
