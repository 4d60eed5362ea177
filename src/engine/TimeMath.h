#pragma once
#include <cstdint>

// Calendar arithmetic shared by the game, the host and the simulator: 64-bit sums that saturate
// instead of overflowing, and calendar times kept in 32 bits.
namespace eng::timemath {

int64_t add(int64_t a, int64_t b);  // a + b, held at the 64-bit limits
int64_t sub(int64_t a, int64_t b);  // a - b, held at the 64-bit limits

// The low 32 bits of a calendar time, as the store's integer keeps them.
int32_t toStored(int64_t seconds);
// The instant nearest to `now` whose low 32 bits are `stored` (serial-number arithmetic): a
// time stored within about 68 years of now reads back exactly, after 2038 and after 2106 too.
int64_t fromStored(int32_t stored, int64_t now);

}  // namespace eng::timemath
