// Story rewards, the heart-count achievements, the clear counters of an ending and the reset.
#include <gtest/gtest.h>

#include <string>

#include "story/ClearRules.h"
#include "story/RewardRules.h"

namespace tidemew::story {
namespace {

// The part before the x picks the reward and the part after it is the count, kept both as a number
// and as text. "canx3" leaves fish at 0, which is also a valid fish number ("0x12" is 12 of fish
// 0), so callers have to look at the can flag before they use fish. "0x12" must not be read as
// hexadecimal.
TEST(RewardRules, CansOrAFishWithItsCountText) {
    const struct {
        std::string text;
        bool can;
        int fish;
        int count;
        std::string countText;
    } cases[] = {
        {"canx3", true, 0, 3, "3"},  {"canx1", true, 0, 1, "1"},   {"36x1", false, 36, 1, "1"},
        {"37x3", false, 37, 3, "3"}, {"0x12", false, 0, 12, "12"},
    };
    for (const auto& c : cases) {
        const Reward r = parseReward(c.text);
        EXPECT_EQ(r.can, c.can) << c.text;
        EXPECT_EQ(r.fish, c.fish) << c.text;
        EXPECT_EQ(r.count, c.count) << c.text;
        EXPECT_EQ(r.countText, c.countText) << c.text;
    }
}

// The result is price times count, doubled when the flag is set: 150 * 3 = 450, then 900. A price
// of 0 stays 0 with the hook. The last case, 2000000000 * 2 * 2, is beyond 32 bits, so the product
// has to be formed in a 64-bit type.
TEST(RewardRules, CoinsDoubleWithTheGoldenHook) {
    EXPECT_EQ(rewardCoins(0, 1, false), 0);
    EXPECT_EQ(rewardCoins(0, 3, true), 0);
    EXPECT_EQ(rewardCoins(150, 3, false), 450);
    EXPECT_EQ(rewardCoins(150, 3, true), 900);
    // Large prices do not wrap before the store saturates them.
    EXPECT_EQ(rewardCoins(2000000000, 2, true), 8000000000LL);
}

// Slot i of the reported array stands for (i + 1) * 10 hearts, so 10 looks at slot 0 and 50 at
// slot 4. Counts of 0 and 60 are multiples of ten without a slot and must give an empty name
// rather than index outside the five entries.
TEST(ClearRules, HeartAchievementOnlyAtExactCountsAndOnlyOnce) {
    const std::array<bool, 5> none{};
    const struct {
        int hearts;
        std::array<bool, 5> reported;
        std::string granted;
    } cases[] = {
        {10, none, "GotHearts10"},
        {11, none, ""},
        {9, none, ""},
        {20, none, "GotHearts20"},  // the missed 10 is not granted with it
        {10, {{true, false, false, false, false}}, ""},
        {50, {{true, true, true, true, false}}, "GotHearts50"},
        {50, {{true, true, true, true, true}}, ""},
        {60, none, ""},
        {0, none, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(heartAchievement(c.hearts, c.reported), c.granted) << c.hearts;
}

// The two inputs select at most one of the three flags. Without an earlier report only a full set
// of five matters, and it sets first instead of a counter. Once reported, allFive decides between
// the all-clear counter and the character counter.
TEST(ClearRules, ClearCountersBeforeAtAndAfterTheAllClear) {
    const struct {
        bool reported;
        bool allFive;
        bool countAll, countChara, first;
    } cases[] = {
        {false, false, false, false, false},  // one of the first four clears
        {false, true, false, false, true},    // the first all-clear
        {true, false, false, true, false},    // after a reset, not all five again yet
        {true, true, true, true, false},      // all five again
    };
    for (const auto& c : cases) {
        const ClearOutcome o = clearOutcome(c.reported, c.allFive);
        EXPECT_EQ(o.countAllClear, c.countAll) << c.reported << c.allFive;
        EXPECT_EQ(o.countCharaClear, c.countChara) << c.reported << c.allFive;
        EXPECT_EQ(o.firstAllClear, c.first) << c.reported << c.allFive;
    }
}

// The announcement shows while nothing has been reported, on the first all-clear, or with a total
// of 1 or 3. With reported set and first unset, totals of 0 and 4 both hide it, so the total needs
// a lower bound as well as an upper one.
TEST(ClearRules, WallpaperAnnouncement) {
    const struct {
        bool reported;
        int total;
        bool first;
        bool shown;
    } cases[] = {
        {false, 0, false, true}, {true, 0, true, true},   {true, 1, false, true},
        {true, 3, false, true},  {true, 4, false, false}, {true, 0, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(announcesWallpapers(c.reported, c.total, c.first), c.shown) << c.total;
}

// The "_2" suffix needs both set 1 and character 3 or 5. Characters 1, 2 and 4 keep the plain name
// in set 1, and set 2 falls back to the plain name even for character 5.
TEST(ClearRules, EndingPictureBySetAndCharacter) {
    const struct {
        int chara;
        int set;
        std::string picture;
    } cases[] = {
        {3, 1, "story_3_ed_2.png"}, {5, 1, "story_5_ed_2.png"}, {1, 1, "story_1_ed.png"},
        {2, 1, "story_2_ed.png"},   {4, 1, "story_4_ed.png"},   {3, 0, "story_3_ed.png"},
        {5, 2, "story_5_ed.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(endingPicture(c.chara, c.set), c.picture);
}

// Only 1 leads to 0; the other values tried lead to 1. Computing 1 - n would pass for 0 and 1 but
// turn 7 into -6.
TEST(ClearRules, ResetTogglesTheScriptSet) {
    EXPECT_EQ(toggledScriptNumber(0), 1);
    EXPECT_EQ(toggledScriptNumber(1), 0);
    EXPECT_EQ(toggledScriptNumber(7), 1);
    EXPECT_EQ(toggledScriptNumber(-1), 1);
}

}  // namespace
}  // namespace tidemew::story
