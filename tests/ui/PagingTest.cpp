/*
 * Checks that stepping back or forward wraps at both ends: with 7 pages, 0 goes back to 6 and 6
 * goes on to 0, while a single page leads to itself.
 */
#include <gtest/gtest.h>

#include "ui/Paging.h"

namespace tidemew::ui {
namespace {

TEST(Paging, WrapsAroundBothWays) {
    const struct {
        int page, count, prev, next;
    } cases[] = {
        {0, 2, 1, 1}, {1, 2, 0, 0}, {0, 7, 6, 1}, {6, 7, 5, 0}, {3, 7, 2, 4}, {0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prevPage(c.page, c.count), c.prev) << "prev of " << c.page << "/" << c.count;
        EXPECT_EQ(nextPage(c.page, c.count), c.next) << "next of " << c.page << "/" << c.count;
    }
}

}  // namespace
}  // namespace tidemew::ui
