// Which catch moments of a timer are still to be accounted for, by the replay and by the tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fishing/CatchAccounting.h"
#include "fishing/FishingRules.h"

namespace tidemew::rules {
namespace {

// Most times below are offsets from this start, so kStart + 500 reads as second 500 of the timer.
constexpr int64_t kStart = 1767268800;

TEST(CatchAccounting, ReplayTakesOnlyTheMomentsAfterTheLastAccountedSecond) {
    // A moment is a multiple of the interval that lies above lastAccounted and not above the
    // elapsed time or the length. With 99 accounted, 500 elapsed and an interval of 60, that gives
    // 120 to 480.
    struct Case {
        const char* name;
        int64_t start;
        int lastAccounted;
        int64_t now;
        int interval, length;
        std::vector<int> moments;
    };
    const Case cases[] = {
        {"back within the first second", kStart, 0, kStart, 60, 1800, {}},
        {"start stored in the future", kStart + 3600, 0, kStart, 30, 180, {}},
        {"away from 100 s to 500 s",
         kStart,
         99,
         kStart + 500,
         60,
         1800,
         {120, 180, 240, 300, 360, 420, 480}},
        {"back in the second of a live catch", kStart, 30, kStart + 30, 30, 180, {}},
        {"the moment right after the accounted one", kStart, 30, kStart + 60, 30, 180, {60}},
        {"ended while away: up to the length",
         kStart,
         4,
         kStart + 11005,
         30,
         180,
         {30, 60, 90, 120, 150, 180}},
        {"clock gone back below the accounted second", kStart, 1512, kStart + 12, 60, 1800, {}},
        {"clock back, then on again past it",
         kStart,
         1512,
         kStart + 1700,
         60,
         1800,
         {1560, 1620, 1680}},
        {"shorter than the interval: no moment", kStart, 0, kStart + 100, 30, 20, {}},
        {"shorter than the interval with the reel", kStart, 0, kStart + 100, 15, 20, {15}},
        {"a negative accounted second counts as none", kStart, -40, kStart + 70, 30, 180, {30, 60}},
        {"accounted past the length", kStart, 500, kStart + 600, 30, 180, {}},
        {"more than 60 hours: clamped", kStart, 0, kStart + 400000, 120, 28800, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> moments =
            catchMomentsToReplay(c.start, c.lastAccounted, c.now, c.interval, c.length);
        // The long case leaves its moments list empty and is checked by count and last value
        // instead: 28800 / 120 = 240.
        if (c.length == 28800) {
            EXPECT_EQ(moments.size(), 240u) << c.name;
            EXPECT_EQ(moments.back(), 28800) << c.name;
            continue;
        }
        EXPECT_EQ(moments, c.moments) << c.name;
    }
}

TEST(CatchAccounting, AccountedSecondOnlyGrows) {
    struct Case {
        int lastAccounted;
        int64_t now;
        int length;
        int after;
    };
    // The result is the elapsed time capped at the length, but never less than what was already
    // accounted. At second 11005 of a 180 s timer it is 180; at second 12 with 1512 accounted it
    // stays 1512, so a clock set back cannot reopen old moments.
    const Case cases[] = {
        {0, kStart + 500, 1800, 500},    {30, kStart + 30, 180, 30},
        {1512, kStart + 12, 1800, 1512}, {4, kStart + 11005, 180, 180},
        {0, kStart - 50, 180, 0},        {0, kStart + 900000, 86399, 86399},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accountedAfterReplay(kStart, c.lastAccounted, c.now, c.length), c.after)
            << c.lastAccounted << " at " << c.now - kStart;
    }
}

TEST(CatchAccounting, ElapsedIsClampedWithoutOverflow) {
    EXPECT_EQ(clampedElapsed(kStart + 5, kStart), 5);
    EXPECT_EQ(clampedElapsed(kStart - 5, kStart), 0);
    // The limit is 60 hours, 60 * 3600 = 216000 seconds.
    EXPECT_EQ(clampedElapsed(kStart + 216001, kStart), 216000);
    // A plain subtraction of these two would overflow int64_t, which is undefined behaviour, so
    // the clamp has to hold without relying on it.
    EXPECT_EQ(clampedElapsed(INT64_MAX, INT64_MIN), 216000);
    EXPECT_EQ(clampedElapsed(INT64_MIN, INT64_MAX), 0);
}

// A store kept from before the accounted second existed replays from where the player left.
TEST(CatchAccounting, AccountedBeforeLeavingFollowsTheTimeAway) {
    // The result is one second less than the elapsed time minus the time away: 500 - 400 - 1 = 99.
    // A moment falling exactly on second 100 would therefore still be replayed.
    EXPECT_EQ(accountedBeforeLeaving(500, 400), 99);
    EXPECT_EQ(accountedBeforeLeaving(120, 0), 119);  // back in the second of leaving
    // Taking off the extra second would give -1 here, so the result stops at 0.
    EXPECT_EQ(accountedBeforeLeaving(0, 0), 0);
    EXPECT_EQ(accountedBeforeLeaving(216000, 215999), 0);  // more than 60 hours away
    EXPECT_EQ(accountedBeforeLeaving(500.9, 400.2), 99);
}

// The tick catches at every moment of a whole timer once, and never at one already accounted.
TEST(CatchAccounting, LiveTickOverWholeTimers) {
    // Here moments is the number of catches expected and last the second of the final one, 0 when
    // there is none.
    struct Case {
        int timer;
        bool reel;
        int lastAccounted;
        int moments;
        int last;
    };
    const Case cases[] = {
        {180, false, 0, 6, 180},
        {180, true, 0, 12, 180},
        {20, false, 0, 0, 0},
        {20, true, 0, 1, 15},
        {14400, false, 0, 120, 14400},
        {1800, false, 1512, 5, 1800},  // after the clock went back: only the moments past 1512
        {180, false, 180, 0, 0},
    };
    for (const Case& c : cases) {
        // The reel halves the interval in the short timers: 180 s gives 6 moments at 30 s apart,
        // or 12 at 15 s. A 20 s timer is too short for the first but still has one moment with the
        // reel.
        const int interval = catchInterval(c.timer, c.reel);
        int count = 0, last = 0;
        // Starting at 0 shows that the first second is no moment, since it would make 7 catches in
        // 180 s. The loop also runs one second past the end.
        for (int elapsed = 0; elapsed <= c.timer + 1; ++elapsed) {
            // lastAccounted stays fixed through the loop, so the spacing comes from the interval
            // alone. From 1512 in an 1800 s timer the hits are 1560, 1620, 1680, 1740 and 1800.
            if (!isUnaccountedMoment(elapsed, c.lastAccounted, interval, c.timer)) continue;
            ++count;
            last = elapsed;
        }
        EXPECT_EQ(count, c.moments) << c.timer << " from " << c.lastAccounted;
        EXPECT_EQ(last, c.last) << c.timer << " from " << c.lastAccounted;
    }
}

}  // namespace
}  // namespace tidemew::rules
