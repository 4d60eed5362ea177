#include "ui/Random.h"

#include <cstdlib>

namespace tidemew::ui {

float randomFraction() {
    return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
}

}  // namespace tidemew::ui
