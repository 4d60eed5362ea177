#pragma once
#include <functional>

#include "engine/FrameLoop.h"

namespace eng::web {

// The browser's frame loop: the page calls back once per animation frame, and run() returns at
// once into the browser. While the page is hidden the loop is paused, so nothing runs or draws
// whatever the browser's own throttling; the body draws a frame only when the picture changed.
// A frame that comes later than `longestStep` (a throttled tab) is stepped as that much, so
// actions and timers do not leap; the calendar clock still moves, so timers are right afterwards.
//
// At rest, when `untilDue` (seconds until the next action, callback or change is due) says nothing
// happens for a while, the loop asks the browser for no animation frames at all: it sleeps on a
// timer until that time (at most `longestStep`, so every wait is stepped in full) or until wake()
// (input, or a call from the page) comes first.
class BrowserFrameLoop : public FrameLoop {
  public:
    explicit BrowserFrameLoop(double longestStep = 0.25) : longestStep_(longestStep) {}
    void setUntilDue(std::function<double()> untilDue) { untilDue_ = std::move(untilDue); }
    void run(const FrameBody& body) override;
    // Ends the loop before the next frame.
    void stop();
    // The page was hidden or shown (its visibility change handler).
    void setHiddenFromPage(bool hidden);
    // Something outside the frames happened (input, the page's call): frames again at once.
    void wake();

  private:
    static void tick(void* self);
    static void restEnded(void* self);
    void rest(double seconds);
    FrameBody body_;
    std::function<double()> untilDue_;
    double longestStep_;
    double lastMs_ = 0;
    bool running_ = false;
    bool paused_ = false;
    bool resting_ = false;
    long restTimer_ = 0;
};

}  // namespace eng::web
