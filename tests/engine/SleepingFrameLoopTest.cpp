#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/SleepingFrameLoop.h"

namespace {

TEST(SleepingFrameLoop, RunsUntilTheBodySaysStopAndAsksTheIntervalAfterEveryFrame) {
    int asked = 0;
    eng::SleepingFrameLoop loop([&asked] {
        ++asked;
        return 0.0;
    });
    int frames = 0;
    loop.run([&frames](float) { return ++frames < 3; });
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(asked, 2);  // the frame that ends the loop is not followed by a wait
}

TEST(SleepingFrameLoop, AStallIsSteppedAsTheLongestStep) {
    eng::SleepingFrameLoop loop([] { return 0.0; }, 0.05);
    std::vector<float> steps;
    loop.run([&steps](float dt) {
        steps.push_back(dt);
        // Sleeping 120 ms inside the first frame would make the second step about 0.12 s; the
        // limit cuts it to 0.05.
        if (steps.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(120));
        return steps.size() < 2;
    });
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_LT(steps[0], 0.05f);
    EXPECT_FLOAT_EQ(steps[1], 0.05f);
}

// Nothing due for 0.3 s: the loop waits through the program's wait (which input may end early),
// and the frame after a planned wait is stepped by all of it, so timers keep their time.
TEST(SleepingFrameLoop, APlannedWaitGoesToTheWaitAndIsSteppedInFull) {
    std::vector<double> waits;
    eng::SleepingFrameLoop loop(
        [] { return 0.0; }, 0.05, [] { return 0.3; },
        [&waits](double s) {
            waits.push_back(s);
            // The first wait sleeps it all; the second is cut short.
            double slept = waits.size() == 1 ? s : 0.01;
            std::this_thread::sleep_for(std::chrono::duration<double>(slept));
        });
    std::vector<float> steps;
    loop.run([&steps](float dt) {
        steps.push_back(dt);
        return steps.size() < 3;
    });
    ASSERT_EQ(steps.size(), 3u);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_NEAR(waits[0], 0.3, 0.02);
    EXPECT_GE(steps[1], 0.29f);  // not cut to the longest step
    EXPECT_LT(steps[2], 0.2f);   // input ended the wait: the next frame came early
}

}  // namespace
