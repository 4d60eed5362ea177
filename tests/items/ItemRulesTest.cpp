#include <gtest/gtest.h>

#include "items/ItemRules.h"

namespace tidemew::items {
namespace {

struct AffordCase {
    ItemPrice price;
    Wallet wallet;
    bool affordable;
};

TEST(ItemRules, AffordabilityComparesEachMeansAndAcceptsEqualAmounts) {
    const AffordCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},         // a free item on a fresh game
        {{300, 10, 0}, {300, 10, 0}, true},   // exactly the price
        {{300, 10, 0}, {299, 10, 0}, false},  // one coin short
        {{300, 10, 0}, {300, 9, 0}, false},   // one heart short
        {{0, 0, 3}, {0, 0, 2}, false},        // one can short
        {{0, 0, 3}, {0, 0, 3}, true},        {{500, 15, 0}, {100000, 99, 99}, true},
        {{0, 30, 0}, {0, 29, 1000}, false},  // cans never stand in for hearts
        {{10, 0, 0}, {-5, 0, 0}, false},     // a negative stored balance buys nothing
    };
    for (const AffordCase& c : cases) {
        EXPECT_EQ(canAfford(c.price, c.wallet), c.affordable)
            << c.price.coins << "/" << c.price.hearts << "/" << c.price.cans << " with "
            << c.wallet.coins << "/" << c.wallet.hearts << "/" << c.wallet.cans;
    }
}

TEST(ItemRules, PageCountRoundsUpPartialPages) {
    const struct {
        int items, perPage, pages;
    } cases[] = {{10, 5, 2}, {9, 5, 2}, {5, 5, 1}, {4, 5, 1}, {42, 6, 7}, {43, 6, 8}, {0, 5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(pageCountFor(c.items, c.perPage), c.pages) << c.items << " by " << c.perPage;
    }
}

TEST(ItemRules, SelectionOutsideZeroToNineReadsAsZero) {
    const struct {
        int32_t stored;
        int used;
    } cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 0}, {12, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
    for (const auto& c : cases) EXPECT_EQ(clampSelection(c.stored), c.used) << c.stored;
}

TEST(ItemRules, OwnedCountTakesOnlyFlagsOfOne) {
    EXPECT_EQ(countOwned({}), 0);
    EXPECT_EQ(countOwned({1, 0, 1, 1}), 3);
    // A hand-edited 2 or 100 is not "owned" for the all-owned count.
    EXPECT_EQ(countOwned({1, 2, 100, -1, 1}), 2);
}

}  // namespace
}  // namespace tidemew::items
