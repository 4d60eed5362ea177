#include "engine/SleepingFrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace eng {

namespace {

using Steady = std::chrono::steady_clock;

// A wait for nothing in particular (infinity) still ends, and fits in the clock's range.
constexpr double kLongestIdle = 3600;

void sleepUntil(Steady::time_point due) {
    Steady::time_point now = Steady::now();
    if (due > now) std::this_thread::sleep_for(due - now);
}

double seconds(Steady::duration d) {
    return std::chrono::duration<double>(d).count();
}

Steady::duration toDuration(double s) {
    return std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(s));
}

}  // namespace

SleepingFrameLoop::SleepingFrameLoop(std::function<double()> interval, double longestStep,
                                     std::function<double()> untilDue, Wait wait)
    : interval_(std::move(interval)),
      longestStep_(longestStep),
      untilDue_(std::move(untilDue)),
      wait_(std::move(wait)) {}

void SleepingFrameLoop::run(const FrameBody& body) {
    Steady::time_point last = Steady::now();
    double plannedIdle = 0;  // seconds the loop meant to wait beyond the interval
    for (;;) {
        Steady::time_point now = Steady::now();
        double dt = std::min(seconds(now - last), longestStep_ + plannedIdle);
        last = now;
        if (!body(static_cast<float>(dt))) return;
        double interval = interval_ != nullptr ? interval_() : 0.0;
        Steady::time_point capped = now + toDuration(interval);
        double idle = untilDue_ != nullptr ? std::min(untilDue_(), kLongestIdle) : 0.0;
        Steady::time_point due = std::max(capped, Steady::now() + toDuration(idle));
        plannedIdle = std::max(0.0, idle - interval);
        // Input that arrives meanwhile waits for the cap, so frames never come faster.
        sleepUntil(capped);
        Steady::time_point after = Steady::now();
        if (due <= after) continue;
        if (wait_ != nullptr) {
            wait_(seconds(due - after));
        } else {
            sleepUntil(due);
        }
    }
}

}  // namespace eng
