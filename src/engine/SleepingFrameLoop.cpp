/*
 * Runs frames on the calling thread until the body returns false, sleeping between them.
 */
#include "engine/SleepingFrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace eng {

namespace {

using Steady = std::chrono::steady_clock;

void sleepUntil(Steady::time_point due) {
    Steady::time_point now = Steady::now();
    if (due > now) std::this_thread::sleep_for(due - now);
}

}  // namespace

SleepingFrameLoop::SleepingFrameLoop(std::function<double()> interval, double longestStep)
    : interval_(std::move(interval)), longestStep_(longestStep) {}

void SleepingFrameLoop::run(const FrameBody& body) {
    Steady::time_point last = Steady::now();
    for (;;) {
        Steady::time_point now = Steady::now();
        // Time beyond the cap is dropped, not carried over: after a 2 s stall with a cap of 0.25
        // the body gets 0.25.
        double dt = std::min(std::chrono::duration<double>(now - last).count(), longestStep_);
        last = now;
        if (!body(static_cast<float>(dt))) return;
        auto wanted = std::chrono::duration<double>(interval_ != nullptr ? interval_() : 0.0);
        // Counted from the frame's start, so a 10 ms body with a 16 ms interval sleeps about 6 ms,
        // and an overrun does not sleep.
        sleepUntil(now + std::chrono::duration_cast<Steady::duration>(wanted));
    }
}

}  // namespace eng
