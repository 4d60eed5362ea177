#pragma once
#include <functional>

#include "engine/FrameLoop.h"

namespace eng {

// The desktop's frame loop: a frame, then a sleep until the wanted interval has passed since the
// frame began (a frame cap), then, while nothing needs a frame, a wait that input may cut short.
// A frame that comes later than planned by more than `longestStep` (a stall, a debugger stop) is
// stepped as if only that much more had passed, so actions and timers do not leap; a wait the
// loop planned is stepped in full, so timers keep their time.
class SleepingFrameLoop : public FrameLoop {
  public:
    // Waits at most `seconds`, returning early when input arrives.
    using Wait = std::function<void(double seconds)>;
    // `interval` is asked after every frame: the least seconds between frame starts.
    // `untilDue` is asked after every frame: the seconds from then until the next frame is needed
    // (none: as soon as the interval allows). `wait` waits for that (none: a plain sleep).
    explicit SleepingFrameLoop(std::function<double()> interval, double longestStep = 0.25,
                               std::function<double()> untilDue = {}, Wait wait = {});
    void run(const FrameBody& body) override;

  private:
    std::function<double()> interval_;
    double longestStep_;
    std::function<double()> untilDue_;
    Wait wait_;
};

}  // namespace eng
