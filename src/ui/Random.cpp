/*
 * Turns lrand48 draws into float fractions and fractions into bounded indexes: n = 5 with r = 0.5
 * gives 2.
 */
#include "ui/Random.h"

#include <cstdlib>

namespace tidemew::ui {

float randomFraction() {
    return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
}

int indexBelow(int n, float r) {
    if (n <= 0) return 0;
    const int i = static_cast<int>(static_cast<float>(n) * r);
    if (i >= n) return n - 1;
    return i < 0 ? 0 : i;
}

}  // namespace tidemew::ui
