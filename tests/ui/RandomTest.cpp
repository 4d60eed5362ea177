#include <gtest/gtest.h>

#include "ui/Random.h"

namespace tidemew::ui {
namespace {

TEST(Random, IndexBelowStaysInRange) {
    // The largest 31-bit draw rounds up to exactly 1 in single precision.
    const float top = static_cast<float>(2147483647L) * (1.0f / 2147483648.0f);
    EXPECT_EQ(top, 1.0f);
    struct Case {
        int n;
        float r;
        int index;
    };
    const Case cases[] = {{10, 0.0f, 0}, {10, 0.95f, 9}, {10, top, 9},  {25, 0.5f, 12},
                          {1, 0.99f, 0}, {0, 0.5f, 0},   {-3, 0.5f, 0}, {3, 0.34f, 1},
                          {4, 0.24f, 0}, {4, 0.25f, 1},  {4, 1.0f, 3},  {1, 1.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(indexBelow(c.n, c.r), c.index) << c.n << " " << c.r;
}

}  // namespace
}  // namespace tidemew::ui
