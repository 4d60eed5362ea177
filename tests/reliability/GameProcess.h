#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "main/sim/SimHost.h"
#include "main/sim/SimObserver.h"
#include "main/sim/SimOutput.h"

namespace eng {
class Engine;
class MenuItem;
class Scene;
class Store;
namespace sdl {
class SdlRenderer;
}
}  // namespace eng

namespace tidemew::reliability {

// One run of the game inside the test process, the way the simulator runs it (offscreen surface,
// virtual clock, scripted host), but with the scene tree and the store in reach so a test can
// find what to touch and look at what the game wrote after every step.
class GameProcess {
  public:
    GameProcess(const std::string& storePath, const std::string& hostStorePath, int64_t clock);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Frames of 1/60 s; every `drawEvery`-th one is also drawn (0: none).
    void frames(int count, int drawEvery = 0);
    void tap(eng::Vec2 at);
    void swipe(eng::Vec2 from, eng::Vec2 to, int moves);
    void back();
    void background();
    void foreground();
    bool inBackground() const { return background_; }
    // True once the game asked the host to end it ("ExitAd").
    bool exitRequested() const { return host_.exitRequested(); }

    eng::VirtualClock& clock() { return clock_; }
    eng::Store& store();
    eng::Scene* runningScene();
    // The class name of the running scene's screen layer ("" while none runs).
    std::string screenName();
    // Visible items of enabled menus, themselves enabled, in the running scene.
    std::vector<eng::MenuItem*> touchableItems();

  private:
    std::ostream sink_;  // the output lines are not looked at
    sim::SimOutput out_;
    sim::SimObserver observer_;
    sim::SimHost host_;
    eng::VirtualClock clock_;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
    std::unique_ptr<eng::Engine> engine_;
    bool background_ = false;
};

}  // namespace tidemew::reliability
