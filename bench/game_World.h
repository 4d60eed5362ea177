#pragma once
// Only built into the game benchmark program (TIDEMEW_GAME_BENCH); see game_Benchmarks.cpp.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "main/sim/SimHost.h"
#include "main/sim/SimObserver.h"
#include "main/sim/SimOutput.h"

namespace eng {
class Engine;
class MenuItem;
class RenderBackend;
class Scene;
class Store;
}  // namespace eng

namespace tidemew {
class Index;
}

namespace tidemew::bench {

// The whole game in this process on a given store, drawing through `render` (may be null), on a
// virtual clock, with the simulator's host; what a benchmark needs to drive it and look inside.
class GameWorld {
  public:
    GameWorld(const std::string& dir, eng::RenderBackend* render, int64_t clock = 1767268800);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void frame(bool draw);
    void frames(int count);
    void tap(eng::Vec2 at);
    eng::Scene* scene();
    // The first visible, enabled item showing `picture`; null when none.
    eng::MenuItem* item(const std::string& picture);
    eng::VirtualClock& clock() { return clock_; }
    eng::Store& store();

    // Writes keys before a world starts on the folder's store.
    // `slots` slots (25-30), the first `filled` of them holding a catch.
    static void prepareStore(const std::string& dir, int32_t slots, int32_t filled, int64_t clock);
    // The running fishing scene's layer, or null.
    Index* fishing();
    // A new fishing scene built from the store, running at once.
    void rebuildFishing();

  private:
    std::ostream sink_;
    sim::SimOutput out_;
    sim::SimObserver observer_;
    sim::SimHost host_;
    eng::VirtualClock clock_;
    std::unique_ptr<eng::Engine> engine_;
};

std::string freshDir(const std::string& tag);
void removeDir(const std::string& dir);

}  // namespace tidemew::bench
