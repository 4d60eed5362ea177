#pragma once

#include <time.h>

// The clock the start-up figure reads on both sides of a launch: the launcher just before it
// starts a probe, the probe once its first frame is presented. Nanoseconds.
inline long long monotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
