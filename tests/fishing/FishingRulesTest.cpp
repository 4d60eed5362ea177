// The fishing rules that need no engine: time of day, the timer, the time away, the catch choice,
// the grid layout, drying and the count achievements.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/CsvTable.h"
#include "data/Embedded.h"
#include "fishing/FishingRules.h"

namespace tidemew::rules {
namespace {

// The table is parsed on the first call and kept in a function-local static, so the tests that use
// it share one read-only copy and no test can change what another sees.
const CsvTable& fishTable() {
    static const CsvTable table = parseCsv(std::string(data::embeddedFile("fish.csv")));
    return table;
}

TEST(FishingRulesTest, PeriodFollowsTheHour) {
    // The index is the hour: 6 to 11 give 0, 12 to 15 give 1, 16 to 18 give 2, and 19 to 5 give 3,
    // so the last period runs across midnight.
    const int expected[24] = {3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0,
                              1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3};
    for (int hour = 0; hour < 24; ++hour) EXPECT_EQ(periodOfHour(hour), expected[hour]) << hour;
}

TEST(FishingRulesTest, PresetDurations) {
    // Tags 1 to 8 are the presets. Tags 0 and 9 lie just outside and fall back to 2700 seconds,
    // the same as tag 5.
    const int seconds[] = {2700, 180, 600, 900, 1800, 2700, 3600, 14400, 28800, 2700};
    for (int tag = 0; tag <= 9; ++tag) EXPECT_EQ(presetSeconds(tag), seconds[tag]) << tag;
}

TEST(FishingRulesTest, CatchIntervalIsClampedAndHalvedByTheReel) {
    struct Case {
        int timer;
        bool reel;
        int interval;
    };
    // The interval is a thirtieth of the timer, held between 30 and 120, and halved only
    // afterwards. So 14400 / 30 = 480 becomes 120, and 180 / 30 = 6 becomes 30, which the reel
    // takes to 15, below the lower bound.
    const Case cases[] = {
        {180, false, 30},   {180, true, 15},     {900, false, 30},  {1800, false, 60},
        {3600, false, 120}, {14400, false, 120}, {28800, true, 60}, {1800, true, 30},
        {20, false, 30},    {20, true, 15},      {0, false, 30},    {2700, true, 45},
    };
    for (const Case& c : cases) EXPECT_EQ(catchInterval(c.timer, c.reel), c.interval) << c.timer;
}

TEST(FishingRulesTest, TimerText) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours are not wrapped at a day and two digits are a minimum width: 360001 seconds are 100
    // hours and 1 second, which prints three hour digits.
    const Case cases[] = {{125, "00:02:05"},  {0, "00:00:00"},     {1800, "00:30:00"},
                          {3599, "00:59:59"}, {36000, "10:00:00"}, {360001, "100:00:01"}};
    for (const Case& c : cases) EXPECT_EQ(timerText(c.seconds), c.text);
    EXPECT_EQ(twoDigits(9), "09");
    EXPECT_EQ(twoDigits(10), "10");
}

TEST(FishingRulesTest, ArrowsWrapAround) {
    struct Case {
        int tag;
        int h, m, s;
        int h2, m2, s2;
    };
    // Even tags raise and odd tags lower, in the pairs 0/1 for hours, 2/3 for minutes and 4/5 for
    // seconds. A wrap carries nothing over: minute 59 raised becomes 0 and the hour stays. Tags
    // outside 0 to 5 change nothing.
    const Case cases[] = {
        {0, 22, 0, 0, 23, 0, 0}, {0, 23, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 23, 0, 0},
        {1, 5, 0, 0, 4, 0, 0},   {2, 0, 59, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 59, 0},
        {4, 0, 0, 58, 0, 0, 59}, {5, 0, 0, 1, 0, 0, 0},  {6, 1, 2, 3, 1, 2, 3},
        {-1, 1, 2, 3, 1, 2, 3},
    };
    for (const Case& c : cases) {
        // applyArrow changes its arguments in place, so each case is copied into variables first.
        int h = c.h, m = c.m, s = c.s;
        applyArrow(c.tag, h, m, s);
        EXPECT_EQ(h, c.h2) << c.tag;
        EXPECT_EQ(m, c.m2) << c.tag;
        EXPECT_EQ(s, c.s2) << c.tag;
    }
}

TEST(FishingRulesTest, AwayTimesAreClamped) {
    struct Case {
        int64_t now, start, pause;
        double elapsed, paused;
    };
    // Both times are counted back from now: 1500 - 1000 = 500 elapsed and 1500 - 1100 = 400 away.
    // In the last case 299000 seconds away are cut to 215999, one second below the 216000 cap on
    // the elapsed time.
    const Case cases[] = {
        {1500, 1000, 1100, 500, 400},  // left 100 s in, back 500 s in
        {900, 1000, 800, 0, 0},        // clock moved back: nothing elapsed, nothing away
        {1500, 1000, 1600, 500, 0},    // pause time in the future
        {1500, 1000, 0, 500, 0},       // left before this timer started
        {1000 + 300000, 1000, 2000, 216000, 215999},  // more than 60 hours
    };
    for (const Case& c : cases) {
        const AwayTimes t = awayTimes(c.now, c.start, c.pause);
        EXPECT_EQ(t.elapsed, c.elapsed) << c.now;
        EXPECT_EQ(t.paused, c.paused) << c.now;
    }
}

TEST(FishingRulesTest, RemainingTimeIsCutTowardZero) {
    EXPECT_EQ(remainingAfter(1800, 500), 1300);
    // A timer that ended during the absence gives a negative rest, which is kept and not raised to
    // 0.
    EXPECT_EQ(remainingAfter(180, 11005), -10825);
    EXPECT_EQ(remainingAfter(180, 0.5), 179);
}

TEST(FishingRulesTest, RarityBoundsForLowestAndHighestLuck) {
    EXPECT_EQ(luck(false, 0, 0), 0);
    // The values fit a sum: the second argument adds 2 at 5 but nothing at 4, and the third adds
    // itself. That leaves 2 for the flag, as 2 + 2 + 9 = 13.
    EXPECT_EQ(luck(true, 5, 9), 13);
    EXPECT_EQ(luck(false, 4, 3), 3);
    EXPECT_EQ(luck(false, 5, 0), 2);
    struct Case {
        int draw, luck, level;
    };
    // Each bound belongs to the rarer level, so the cases come in pairs: 50 is still level 5 and
    // 51 is level 4. Luck widens the bounds. At 13 the first moves from 50 to 154, which is 8 per
    // point, and the last from 1300 to 2340, which is 80 per point.
    const Case cases[] = {
        {0, 0, 5},     {50, 0, 5},    {51, 0, 4},    {150, 0, 4},   {151, 0, 3},    {350, 0, 3},
        {351, 0, 2},   {700, 0, 2},   {701, 0, 1},   {1300, 0, 1},  {1301, 0, 0},   {9999, 0, 0},
        {154, 13, 5},  {155, 13, 4},  {410, 13, 4},  {411, 13, 3},  {818, 13, 3},   {819, 13, 2},
        {1428, 13, 2}, {1429, 13, 1}, {2340, 13, 1}, {2341, 13, 0}, {10000, 13, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(rarityLevel(c.draw, c.luck), c.level) << c.draw;
}

TEST(FishingRulesTest, CandidatesFollowBaitAndLevel) {
    EXPECT_EQ(catchCandidates(fishTable(), 1, 5), (std::vector<int>{17}));
    EXPECT_EQ(catchCandidates(fishTable(), 5, 1), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(catchCandidates(fishTable(), 0, 0), (std::vector<int>{0, 2}));
    // These rows must not turn up for any bait and level tried below.
    const std::set<int> neverCaught = {1, 36, 37, 38, 39, 40, 41};
    for (int bait = 0; bait <= 9; ++bait) {
        for (int level = 0; level <= 5; ++level) {
            const std::vector<int> rows = catchCandidates(fishTable(), bait, level);
            // A catch picks its fish by an index into this list, so an empty list for a valid bait
            // and level would leave nothing to pick.
            EXPECT_FALSE(rows.empty()) << bait << "/" << level;
            for (int row : rows) {
                EXPECT_EQ(neverCaught.count(row), 0u) << row;
                EXPECT_EQ(fishTable().number(row, "rare"), level);
            }
        }
    }
    // A bait past the last one gives an empty list, not the fish of some other bait.
    EXPECT_TRUE(catchCandidates(fishTable(), 10, 0).empty());
}

TEST(FishingRulesTest, SettleAngleIsSmallForRows30To35) {
    // Rows 29 and 36 stand just outside the narrow range and 30 and 35 are its ends, so a bound
    // shifted by one row would show.
    for (int fish : {0, 29, 30, 35, 36}) {
        const float limit = fish >= 30 && fish <= 35 ? 10.0f : 45.0f;
        EXPECT_FLOAT_EQ(settleAngle(fish, 0.0f), -limit) << fish;
        EXPECT_FLOAT_EQ(settleAngle(fish, 1.0f), limit) << fish;
        EXPECT_FLOAT_EQ(settleAngle(fish, 0.5f), 0.0f) << fish;
    }
    // The order is the number of taken slots plus one: 25 slots with 23 free give 3. It starts at
    // 1 because order 0 marks an empty slot.
    EXPECT_EQ(newCatchOrder(25, 25), 1);
    EXPECT_EQ(newCatchOrder(25, 23), 3);
}

TEST(FishingRulesTest, SlotPositionsForDesignSizes) {
    struct Case {
        int slot;
        float dw, dh;
        float x, y;
    };
    // Slots fill rows of ten, 32 apart: slot 24 is row 2, column 4, so x = 16 + 4 * 32 = 144 and y
    // = 218 - 2 * 32 = 154. Extra width is split evenly, so 360 shifts x by 20. A quarter of the
    // extra height is added to y, so 568 gives 218 + 88 / 4 = 240.
    const Case cases[] = {
        {0, 320, 480, 16, 218},   {9, 320, 480, 304, 218},  {10, 320, 480, 16, 186},
        {24, 320, 480, 144, 154}, {29, 320, 480, 304, 154}, {0, 360, 480, 36, 218},
        {0, 320, 568, 16, 240},   {0, 320, 524, 16, 229},   {0, 320, 512, 16, 226},
    };
    for (const Case& c : cases) {
        const eng::Vec2 p = slotPosition(c.slot, {c.dw, c.dh}, {c.dw, c.dh});
        EXPECT_EQ(p.x, c.x) << c.slot << " " << c.dw << "x" << c.dh;
        EXPECT_EQ(p.y, c.y) << c.slot << " " << c.dw << "x" << c.dh;
    }
    const eng::Vec2 cat = catPosition({320, 480});
    EXPECT_EQ(cat.x, 160);
    EXPECT_EQ(cat.y, 266);
}

TEST(FishingRulesTest, HitTestIsStrictAndNeedsTheRestingPlace) {
    const eng::Vec2 fish(16, 218);
    struct Case {
        float x, y;
        bool hit;
    };
    // A touch hits when it is less than 16 away on both axes. Exactly 16 misses, so a point midway
    // between two neighbouring slots belongs to neither.
    const Case cases[] = {{16, 218, true},    {0, 218, false},    {0.01f, 218, true},
                          {32, 218, false},   {31.9f, 218, true}, {16, 234, false},
                          {16, 202.1f, true}, {16, 202, false}};
    for (const Case& c : cases) EXPECT_EQ(touchHits(fish, {c.x, c.y}), c.hit) << c.x << "," << c.y;
    EXPECT_TRUE(restsOnSlot({16, 218}, {16, 218}));
    EXPECT_FALSE(restsOnSlot({17, 219}, {16, 218}));  // moved aside once collected
    EXPECT_FALSE(restsOnSlot({16, 250}, {16, 218}));  // still flying in
    // A difference below one unit still counts as resting, while the full unit in the case of 17,
    // 219 does not.
    EXPECT_TRUE(restsOnSlot({16, 218}, {16.5f, 218.7f}));
}

TEST(FishingRulesTest, DryingGoesOldestFirstAndObjectsUseTheirTurn) {
    // The third value sets the order, lowest first. Slots 0 and 5 tie at 2 and keep their slot
    // order. Slot 7 and the untouched slots are not in use and are left out.
    std::vector<SlotState> slots(8);
    slots[0] = {true, 0, 2, false};
    slots[3] = {true, 12, 1, false};
    slots[5] = {true, 2, 2, false};
    slots[6] = {true, 4, 3, false};
    slots[7] = {false, 0, 0, false};
    const std::vector<int> order = dryingOrder(slots);
    EXPECT_EQ(order, (std::vector<int>{3, 0, 5, 6}));

    std::vector<bool> holdsFish(8, true);
    holdsFish[3] = false;  // the empty can
    struct Case {
        int hours;
        std::vector<int> dried;
    };
    // Each hour gives one turn in that order. Slot 3 uses the first without drying, so 1 hour
    // dries nothing, 2 hours dry slot 0 and 3 hours add slot 5. Hours beyond the list, such as 9,
    // end with the last slot.
    const Case cases[] = {{-1, {}}, {0, {}}, {1, {}}, {2, {0}}, {3, {0, 5}}, {9, {0, 5, 6}}};
    for (const Case& c : cases)
        EXPECT_EQ(slotsToDry(order, c.hours, holdsFish), c.dried) << c.hours;
    EXPECT_TRUE(dryingOrder(std::vector<SlotState>(25)).empty());
}

TEST(FishingRulesTest, HoursSinceTheTimerEnded) {
    struct Case {
        int64_t now, start;
        int last;
        int hours;
    };
    // Only whole hours count. In the capped case 999820 seconds have passed since the end, which
    // is 277 hours, yet the result is 59, the last whole hour below 60.
    const Case cases[] = {
        {1000 + 180 + 2 * 3600 + 3540, 1000, 180, 2},  // ended 2 h 59 min ago
        {1000 + 100, 1000, 180, 0},                    // still running
        {1000 + 180 + 3 * 3600, 1000, 180, 3},
        {1000 + 1000000, 1000, 180, 59},  // capped at 60 hours
        {500, 1000, 180, 0},              // clock moved back
    };
    for (const Case& c : cases) EXPECT_EQ(hoursSinceTimerEnd(c.now, c.start, c.last), c.hours);
}

TEST(FishingRulesTest, PriceWithHookAndDrying) {
    EXPECT_EQ(catchPrice(1, false, true), 2);
    EXPECT_EQ(catchPrice(1, false, false), 1);
    // The second argument wins over the third: the price drops to 0 even where the third would
    // have doubled it.
    EXPECT_EQ(catchPrice(1, true, true), 0);
    EXPECT_EQ(catchPrice(100, true, false), 0);
    EXPECT_EQ(catchPrice(100, false, true), 200);
}

TEST(FishingRulesTest, OneCountAchievementPerBatchInTableOrder) {
    ASSERT_EQ(countAchievements().size(), 13u);
    // The flags run parallel to the achievement table, so both must have 13 entries and a returned
    // index fits either.
    std::vector<bool> reported(13, false);
    EXPECT_EQ(nextCountAchievement(99, reported), -1);
    EXPECT_EQ(nextCountAchievement(101, reported), 0);
    // At 5200 with nothing reported: 1, 2, 3, 300, 500, 777, ... one per batch.
    const char* expected[] = {"GotFishes1",    "GotFishes2",    "GotFishes3",    "GotFishes300",
                              "GotFishes500",  "GotFishes777",  "GotFishes1500", "GotFishes2000",
                              "GotFishes2500", "GotFishes3000", "GotFishes3500", "GotFishes4000",
                              "GotFishes4500"};
    // Each call returns the first reached entry that is not yet flagged. Without setting its flag
    // the next call would return the same one again.
    for (const char* name : expected) {
        const int next = nextCountAchievement(5200, reported);
        ASSERT_GE(next, 0);
        EXPECT_STREQ(countAchievements()[next].name, name);
        reported[next] = true;
    }
    EXPECT_EQ(nextCountAchievement(5200, reported), -1);
    std::vector<bool> first(13, false);
    first[0] = true;
    EXPECT_EQ(nextCountAchievement(299, first), -1);
    // The table is not sorted by count: entries 1 and 2 are unreported here too, but 300 does not
    // reach them, so the search must go past them to entry 3.
    EXPECT_EQ(nextCountAchievement(300, first), 3);
}

// The settings screen catches up on every reached count but the first three, which only a catch
// grants.
TEST(FishingRulesTest, SettingsCatchUpLeavesTheFirstThreeCountsToTheCatch) {
    // The names are copied into strings so that the comparisons look at the text and not at the
    // pointers.
    auto names = [](int total) {
        std::vector<std::string> out;
        for (const char* n : countAchievementsToCatchUp(total)) out.emplace_back(n);
        return out;
    };
    EXPECT_TRUE(names(299).empty());
    EXPECT_EQ(names(300), std::vector<std::string>{"GotFishes300"});
    EXPECT_EQ(names(1499),
              (std::vector<std::string>{"GotFishes300", "GotFishes500", "GotFishes777"}));
    EXPECT_EQ(names(5200), (std::vector<std::string>{
                               "GotFishes300", "GotFishes500", "GotFishes777", "GotFishes1500",
                               "GotFishes2000", "GotFishes2500", "GotFishes3000", "GotFishes3500",
                               "GotFishes4000", "GotFishes4500"}));
}

}  // namespace
}  // namespace tidemew::rules
