#pragma once
#include "engine/FrameLoop.h"

namespace eng::web {

// The browser's frame loop: the page calls back once per animation frame (none while it is
// hidden), and run() returns at once into the browser. A frame that comes later than
// `longestStep` (a throttled tab) is stepped as that much, so actions and timers do not leap;
// the calendar clock still moves, so timers are right afterwards.
class BrowserFrameLoop : public FrameLoop {
  public:
    explicit BrowserFrameLoop(double longestStep = 0.25) : longestStep_(longestStep) {}
    void run(const FrameBody& body) override;
    // Ends the loop before the next frame.
    void stop();

  private:
    static void tick(void* self);
    FrameBody body_;
    double longestStep_;
    double lastMs_ = 0;
    bool running_ = false;
};

}  // namespace eng::web
