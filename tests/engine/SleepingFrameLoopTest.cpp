/*
 * Checks that the frame loop runs its body until it returns false, asks for the interval only
 * between frames and caps the time step.
 */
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

}  // namespace
