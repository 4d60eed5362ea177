#include <gtest/gtest.h>

#include "main/sim/SimTime.h"

namespace tidemew::sim {
namespace {

TEST(SimTime, FramesForRoundsToTheNearestFrame) {
    const std::pair<double, int64_t> table[] = {{0, 0},     {1, 60},       {2.5, 150}, {0.01, 1},
                                                {0.005, 0}, {1.0 / 60, 1}, {100, 6000}};
    for (auto [seconds, frames] : table) {
        EXPECT_EQ(SimTime::framesFor(seconds), frames) << seconds;
    }
}

TEST(SimTime, CalendarCountsOnlyWholeSecondsOfFrames) {
    SimTime t(1000);
    t.addFrames(59);
    EXPECT_EQ(t.calendar(), 1000);
    t.addFrames(1);
    EXPECT_EQ(t.calendar(), 1001);
    // Half seconds add up: two waits of 0.5 s make one whole second.
    t.addFrames(SimTime::framesFor(0.5));
    EXPECT_EQ(t.calendar(), 1001);
    t.addFrames(SimTime::framesFor(0.5));
    EXPECT_EQ(t.calendar(), 1002);
}

TEST(SimTime, MovesAndSetsStackWithElapsedFrames) {
    SimTime t(1000);
    t.addFrames(90);  // 1.5 s
    t.moveCalendar(400);
    EXPECT_EQ(t.calendar(), 1401);
    t.setCalendar(5000);
    EXPECT_EQ(t.calendar(), 5000);
    t.addFrames(30);  // the half second left over from before completes a second
    EXPECT_EQ(t.calendar(), 5001);
    t.moveCalendar(-10);
    EXPECT_EQ(t.calendar(), 4991);
}

}  // namespace
}  // namespace tidemew::sim
