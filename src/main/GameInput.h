#pragma once

#include "engine/sdl/EventPump.h"

namespace tidemew {

// Turns the platform's events into the game's touches, keys and lifecycle handlers, the same in a
// window and in a page. Going to the background and coming back each reach the engine once per
// change. What closing, full screen and a new size mean is the program's own.
class GameInput : public eng::sdl::EventHandler {
  public:
    void touchBegan(int id, float px, float py) override;
    void touchMoved(int id, float px, float py) override;
    void touchEnded(int id, float px, float py) override;
    void touchCancelled(int id, float px, float py) override;
    void back() override;
    void menu() override;
    void background() override;
    void foreground() override;
    void exposed() override;
    bool inBackground() const { return inBackground_; }

  private:
    bool inBackground_ = false;
};

}  // namespace tidemew
