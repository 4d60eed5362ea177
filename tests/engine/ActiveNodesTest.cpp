// A frame steps only the nodes with actions or callbacks, in the order a walk of the tree at the
// start of the frame gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Node.h"

using namespace eng;

namespace {

struct ActiveNodesTest : ::testing::Test {
    enginetest::TestEngine env{{}};
    std::shared_ptr<Scene> scene = Scene::create();
    std::vector<std::string> fired;
    void SetUp() override { env.director().runWithScene(scene); }
    // Records `name` every frame.
    void tick(Node* n, const std::string& name) {
        n->schedule([this, name](float) { fired.push_back(name); }, 0, "tick");
    }
    size_t listed() { return scene->activeNodes()->size(); }
};

}  // namespace

TEST_F(ActiveNodesTest, NodesStepInDrawOrderWhateverOrderTheyGotWorkIn) {
    Node* back = scene->add(Node::create(), -1);
    Node* front = scene->add(Node::create(), 5);
    Node* middle = scene->add(Node::create(), 0);
    Node* child = middle->add(Node::create(), -3);  // a child draws after its parent
    tick(front, "front");
    tick(child, "child");
    tick(middle, "middle");
    tick(back, "back");
    env.frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"back", "middle", "child", "front"}));
    scene->reorderChild(back, 9);
    fired.clear();
    env.frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"middle", "child", "front", "back"}));
}

TEST_F(ActiveNodesTest, WorkGivenDuringAFrameRunsWhenTheNodesTurnIsStillToCome) {
    Node* first = scene->add(Node::create());
    Node* caller = scene->add(Node::create());
    Node* last = scene->add(Node::create());
    caller->runAction(act::callFunc([&] {
        first->runAction(act::moveBy(1, {60, 0}));
        last->runAction(act::moveBy(1, {60, 0}));
    }));
    env.frames(1);
    EXPECT_EQ(first->position().x, 0);  // its turn had passed: it moves from the next frame
    EXPECT_NEAR(last->position().x, 1, 1e-4);
    env.frames(1);
    EXPECT_NEAR(first->position().x, 1, 1e-4);
}

TEST_F(ActiveNodesTest, ANodeThatJoinsDuringAFrameWaitsForTheNext) {
    Node* parent = scene->add(Node::create());
    Node* joined = nullptr;
    parent->scheduleOnce(
        [&](float) {
            auto n = Node::create();
            n->runAction(act::moveBy(1, {60, 0}));
            tick(n.get(), "joined");
            joined = scene->add(n);
        },
        0, "spawn");
    env.frames(1);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->position().x, 0);
    EXPECT_TRUE(fired.empty());
    env.frames(1);
    EXPECT_NEAR(joined->position().x, 1, 1e-4);
    EXPECT_EQ(fired, std::vector<std::string>{"joined"});
}

TEST_F(ActiveNodesTest, ANodeRemovedDuringAFrameLivesUntilTheFrameEnds) {
    auto owned = Node::create();
    std::weak_ptr<Node> watch = owned;
    Node* removed = scene->add(std::move(owned));  // the tree holds the only reference
    tick(removed, "removed");
    bool aliveAfterRemoval = false;
    Node* remover = scene->add(Node::create(), -1);  // draws first
    remover->scheduleOnce(
        [&](float) {
            removed->removeFromParent();
            aliveAfterRemoval = !watch.expired();
        },
        0, "remove");
    env.frames(1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(fired.empty());  // it left before its turn
}

TEST_F(ActiveNodesTest, OnlyNodesWithWorkAreListedAndTheyLeaveWhenItEnds) {
    for (int i = 0; i < 200; ++i) scene->add(Node::create());
    Node* moving = scene->add(Node::create());
    moving->runAction(act::moveBy(0.5f, {10, 0}));
    Node* ticking = scene->add(Node::create());
    tick(ticking, "t");
    EXPECT_EQ(listed(), 2u);
    env.frames(30);
    EXPECT_NEAR(moving->position().x, 10, 1e-4);
    EXPECT_EQ(listed(), 1u);
    ticking->unscheduleAll();
    env.frames(1);
    EXPECT_EQ(listed(), 0u);
    moving->runAction(act::moveBy(0.5f, {10, 0}));  // work again: listed again
    EXPECT_EQ(listed(), 1u);
    moving->removeFromParent();
    EXPECT_EQ(listed(), 0u);
}

TEST_F(ActiveNodesTest, AnActionStartedByTheNodesOwnActionWaitsForTheNextFrameACallbackDoesNot) {
    Node* n = scene->add(Node::create());
    int later = 0;
    n->runAction(act::callFuncN([&](Node* self) {
        self->runAction(act::callFunc([&] { ++later; }));
        self->scheduleOnce([&](float) { ++later; }, 0, "soon");
    }));
    env.frames(1);
    EXPECT_EQ(later, 1);  // the callback fires in this frame's callback phase, the action waits
    env.frames(1);
    EXPECT_EQ(later, 2);
}

// The callbacks phase is skipped while no listed node has callbacks; one given during the
// actions phase to a node that had no work (one drawn earlier, one later) still fires in that
// frame. (A listed node's own callback is the case of the test above.)
TEST_F(ActiveNodesTest, CallbacksGivenDuringTheActionsPhaseToIdleNodesFireInThatFrame) {
    Node* before = scene->add(Node::create());
    Node* caller = scene->add(Node::create());
    Node* after = scene->add(Node::create());
    caller->runAction(act::callFunc([&] {
        tick(after, "after");
        tick(before, "before");
    }));
    env.frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"before", "after"}));
}
