/*
 * Checks small rules by their values alone: the caught share as a whole percentage, the bubble
 * picture from a fish's place and rarity, and the scale that fits a name into 76 points.
 */
#include <gtest/gtest.h>

#include "items/BookRules.h"

namespace tidemew::items {
namespace {

TEST(BookRules, PercentageIsTruncatedNotRounded) {
    // 41 of 42 is 97.6 and must read 97, and 0 of 0 must give 0 instead of dividing by zero.
    const struct {
        int caught, count, percent;
    } cases[] = {
        {0, 42, 0},    {1, 42, 2},   {41, 42, 97},
        {42, 42, 100}, {21, 42, 50}, {29, 42, 69},  // 69.047...
        {1, 3, 33},    {2, 3, 66},   {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(completionPercent(c.caught, c.count), c.percent) << c.caught << " of " << c.count;
    }
}

TEST(BookRules, PercentageMatchesSinglePrecisionForEveryCountOfTheBook) {
    for (int caught = 0; caught <= 42; ++caught) {
        float expected = static_cast<float>(caught) / 42.0f * 100.0f;
        EXPECT_EQ(completionPercent(caught, 42), static_cast<int>(expected)) << caught;
        // Keeps rounding errors from lifting the result above the exact share: 21 caught gives 50
        // * 42 = 2100, just equal to 21 * 100.
        EXPECT_LE(completionPercent(caught, 42) * 42, caught * 100) << caught;
    }
}

TEST(BookRules, BubbleFollowsRowOfPageAndRarity) {
    // The rows fit three fish to a row with t and b alternating: fish 41 is in row 41 / 3 = 13, an
    // odd one, so b.
    const struct {
        int fish, rare;
        const char* picture;
    } cases[] = {
        {0, 0, "book_fukidashi_t_0.png"}, {2, 5, "book_fukidashi_t_5.png"},
        {3, 1, "book_fukidashi_b_1.png"}, {5, 2, "book_fukidashi_b_2.png"},
        {6, 3, "book_fukidashi_t_3.png"}, {41, 5, "book_fukidashi_b_5.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(bubblePicture(c.fish, c.rare), c.picture) << c.fish;
}

// The scale is 76 / width, so 152 gives 0.5. It stops at 1, so short names are not enlarged and a
// width of 0 is harmless.
TEST(BookRules, NamesWiderThanSeventySixPointsShrink) {
    EXPECT_FLOAT_EQ(nameFitScale(100.0f), 0.76f);
    EXPECT_FLOAT_EQ(nameFitScale(152.0f), 0.5f);
    EXPECT_FLOAT_EQ(nameFitScale(76.0f), 1.0f);
    EXPECT_FLOAT_EQ(nameFitScale(60.0f), 1.0f);
    EXPECT_FLOAT_EQ(nameFitScale(0.0f), 1.0f);
}

}  // namespace
}  // namespace tidemew::items
