#include "main/sim/SimTime.h"

#include <cmath>

namespace tidemew::sim {

int64_t SimTime::framesFor(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kFramesPerSecond));
}

}  // namespace tidemew::sim
