#pragma once
#include "engine/FrameLoop.h"

namespace eng::web {

// The browser's frame loop: the page calls back once per animation frame, and run() returns at
// once into the browser. While the page is hidden the loop is paused, so nothing runs or draws
// whatever the browser's own throttling; the body draws a frame only when the picture changed.
// A frame that comes later than `longestStep` (a throttled tab) is stepped as that much, so
// actions and timers do not leap; the calendar clock still moves, so timers are right afterwards.
class BrowserFrameLoop : public FrameLoop {
  public:
    explicit BrowserFrameLoop(double longestStep = 0.25) : longestStep_(longestStep) {}
    void run(const FrameBody& body) override;
    // Ends the loop before the next frame.
    void stop();
    // The page was hidden or shown (its visibility change handler).
    void setHiddenFromPage(bool hidden);

  private:
    static void tick(void* self);
    FrameBody body_;
    double longestStep_;
    double lastMs_ = 0;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace eng::web
