#pragma once
#include <functional>

#include "engine/FrameLoop.h"

namespace eng {

// The desktop's frame loop: a frame, then a sleep until the wanted interval has passed since the
// frame began. A frame that comes later than `longestStep` (a stall, a debugger stop) is stepped
// as that much, so actions and timers do not leap.
class SleepingFrameLoop : public FrameLoop {
  public:
    // `interval` is asked after every frame: the seconds wanted between frames.
    explicit SleepingFrameLoop(std::function<double()> interval, double longestStep = 0.25);
    void run(const FrameBody& body) override;

  private:
    std::function<double()> interval_;
    double longestStep_;
};

}  // namespace eng
