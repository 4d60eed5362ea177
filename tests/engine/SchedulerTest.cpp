/*
 * Checks when timers and actions run as frames pass. Every test starts with a new engine already
 * running an empty scene, adds nodes to it, schedules callbacks that count or record, and then
 * advances time. env.frames steps whole frames of 1/60 s, while calling the engine's frame
 * directly allows a chosen length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Node.h"

using namespace eng;

namespace {

struct SchedulerTest : ::testing::Test {
    // Declared before the scene, so the engine exists when the scene is created and outlives the
    // fixture's hold on it.
    enginetest::TestEngine env{{}};
    std::shared_ptr<Scene> scene = Scene::create();
    void SetUp() override { env.director().runWithScene(scene); }
};

}  // namespace

TEST_F(SchedulerTest, OneSecondTimerFires180TimesIn180SecondsOfFrames) {
    Node* n = scene->add(Node::create());
    int fired = 0;
    int firstFrame = 0;
    int frame = 0;
    // The callback holds references to the counters, and the loop below counts in the same frame
    // variable, so it sees the number of the frame that fired it.
    n->schedule(
        [&](float) {
            if (++fired == 1) firstFrame = frame;
        },
        1.0f, "tick");
    for (frame = 1; frame <= 180 * 60; ++frame) env.frames(1);
    EXPECT_EQ(fired, 180);
    EXPECT_EQ(firstFrame, 60);  // sixty frames of 1/60 s make one second, not 59 or 61
}

TEST_F(SchedulerTest, LongFrameFiresOnceAndKeepsTheRemainder) {
    Node* n = scene->add(Node::create());
    std::vector<int> firedAt;
    int frame = 0;
    n->schedule([&](float) { firedAt.push_back(frame); }, 1.0f, "tick");
    for (float dt : {2.5f, 0.1f, 0.1f, 0.5f}) {
        ++frame;
        env.engine->frame(dt, false);
    }
    // 2.5 -> fires, 1.5 left; +0.1 -> fires, 0.6 left; 0.7 no; 1.2 fires.
    EXPECT_EQ(firedAt, (std::vector<int>{1, 2, 4}));
}

TEST_F(SchedulerTest, OnceFiresASingleTimeAfterItsDelay) {
    Node* n = scene->add(Node::create());
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 1.2f, "end");
    // 1.2 s is 72 frames: nothing after 71, and the next one fires.
    env.frames(71);
    EXPECT_EQ(fired, 0);
    env.frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(n->isScheduled("end"));
    env.frames(120);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimer) {
    Node* n = scene->add(Node::create());
    int a = 0, b = 0;
    n->schedule([&](float) { ++a; }, 0.5f, "k");
    n->schedule([&](float) { ++b; }, 0.5f, "k");
    // Sixty frames are two intervals of 0.5 s, so the second timer fires twice; the first would
    // have counted too if both were kept.
    env.frames(60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, NodeThatLeftTheSceneNeverFires) {
    Node* first = scene->add(Node::create());
    Node* second = scene->add(Node::create());
    int secondFired = 0;
    second->schedule([&](float) { ++secondFired; }, 0, "every");
    // The first node's callback takes the second out in the same frame, before its turn.
    first->scheduleOnce([second](float) { second->removeFromParent(); }, 0.5f, "remove");
    env.frames(30);
    int before = secondFired;
    env.frames(60);
    EXPECT_EQ(secondFired, before);
    // An interval of 0 fires in every frame. The removal falls in frame 30, as 0.5 s is 30 frames,
    // and the first node's callback runs earlier in that frame, so the second node counted only
    // frames 1 to 29.
    EXPECT_EQ(before, 29);
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneNeitherTicksNorMoves) {
    auto loose = Node::create();
    int fired = 0;
    loose->schedule([&](float) { ++fired; }, 0, "t");
    loose->runAction(act::moveBy(1, {10, 0}));
    env.frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    scene->addChild(loose);  // entering the scene starts them
    env.frames(30);
    EXPECT_EQ(fired, 30);
    // Half of the one-second move, 10 * 30 / 60. The thirty frames before the node entered the
    // scene add nothing to it.
    EXPECT_NEAR(loose->position().x, 5, 0.01);
}

TEST_F(SchedulerTest, ActionsStepBeforeCallbacksInAFrame) {
    Node* n = scene->add(Node::create());
    std::vector<float> seen;
    n->runAction(act::moveBy(1, {60, 0}));
    n->schedule([&](float) { seen.push_back(n->position().x); }, 0, "read");
    env.frames(2);
    ASSERT_EQ(seen.size(), 2u);
    // The move covers 60 in 60 frames, so 1 in each. Were callbacks run first, the two readings
    // would be 0 and 1.
    EXPECT_NEAR(seen[0], 1, 1e-3);
    EXPECT_NEAR(seen[1], 2, 1e-3);
}
