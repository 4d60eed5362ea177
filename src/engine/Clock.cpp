/*
 * Reads the system clock in whole seconds and splits times into local calendar fields.
 */
#include "engine/Clock.h"

namespace eng {

std::tm Clock::localTime(int64_t t) const {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

int64_t SystemClock::now() const {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace eng
