#pragma once

namespace tidemew::ui {

// A random fraction in [0, 1] from the C library's 48-bit generator: a 31-bit draw times 2^-31
// in single precision (which can round up to exactly 1, so index users clamp).
float randomFraction();

// A random index below n: the integer part of n x r, kept below n (r may round up to 1);
// 0 when n <= 0.
int indexBelow(int n, float r);

}  // namespace tidemew::ui
