/*
 * Holds 64-bit sums and differences at the type's limits, and cuts times to 32 bits and restores
 * them around a given now.
 */
#include "engine/TimeMath.h"

#include <limits>

namespace eng::timemath {

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
}  // namespace

int64_t add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs two operands of the same sign, so the sign of b tells which limit was passed.
    return b > 0 ? kMax : kMin;
}

int64_t sub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? kMax : kMin;
}

int32_t toStored(int64_t seconds) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

int64_t fromStored(int32_t stored, int64_t now) {
    // The signed 32-bit distance from now's low bits to the stored bits, in [-2^31, 2^31).
    uint32_t forward = static_cast<uint32_t>(stored) - static_cast<uint32_t>(toStored(now));
    // With now = 2^31 and stored = 2^31 - 1, forward is 0xFFFFFFFF, distance is -1 and the result
    // is 2^31 - 1.
    int64_t distance = forward >= 0x80000000u ? static_cast<int64_t>(forward) - (int64_t{1} << 32)
                                              : static_cast<int64_t>(forward);
    return add(now, distance);
}

}  // namespace eng::timemath
