/*
 * Runs actions on nodes and checks what the node looks like after a known amount of time. A test
 * builds an action with the act functions, hands it to a node with runAction, feeds time in
 * through stepActions and reads the node back. The node gets its starting state before runAction,
 * because relative actions count from there. The first test is a table of values part way through
 * an action; the later ones cover exact ends, containers such as sequence and repeat, and
 * callbacks that change their node's own actions during a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

// 1/60 has no exact binary form, so a sum of these steps drifts a little. Positions part way
// through a move are therefore compared with EXPECT_NEAR.
constexpr float kFrame = 1.0f / 60;

// Feeds time in frame-sized steps, so 15 frames bring a one-second action to a quarter and 30 to
// half. Tests about time carried from one part to the next call stepActions directly with a larger
// step.
void runFrames(Node& n, int frames) {
    for (int i = 0; i < frames; ++i) n.stepActions(kFrame);
}

// One row of the value table. The action and the starting state are functions, so the loop can
// apply them to a fresh node for the row, and read reduces whichever property matters to one
// float.
struct ValueCase {
    const char* name;
    std::function<ActionPtr()> make;
    std::function<void(Node&)> setup;
    int frames;  // of 1/60 s
    std::function<float(const Node&)> read;
    float expected;
};

float posX(const Node& n) {
    return n.position().x;
}
float posY(const Node& n) {
    return n.position().y;
}
float scaleOf(const Node& n) {
    return n.scaleX();
}
void atOrigin(Node& n) {
    n.setPosition(0, 0);
}

}  // namespace

TEST(ActionTest, ValuesAtChosenInstants) {
    // Two control points, then the end; the start is wherever the node stands. At half time the
    // weights are 1/8, 3/8, 3/8 and 1/8, so from the origin x = 37.5 + 12.5 = 50 and y = 37.5 +
    // 37.5 = 75. The points are absolute: starting at (0, 100) adds only 100/8 to y, giving 87.5.
    const BezierConfig arc{{0, 100}, {100, 100}, {100, 0}};
    // How some expected values arise: jumpTo is half of 80 plus a hop of 10 x 4 x 0.25, so 50.
    // scaleBy 3 from 2 heads for 6 and passes 4 half way. rotateTo 270 from 0 turns by -90, so it
    // reads -45. fadeIn starts from 0 whatever opacity was set, and 255 x 0.25 = 63.75 is cut down
    // to 63, not rounded; the tint's 127.5 becomes 127 in the same way.
    const std::vector<ValueCase> cases = {
        {"moveTo quarter",
         [] {
             return act::moveTo(1, {100, 0});
         },
         atOrigin, 15, posX, 25},
        {"moveBy from start",
         [] {
             return act::moveBy(1, {0, 40});
         },
         [](Node& n) { n.setPosition(5, 10); }, 30, posY, 30},
        // frac = fmod(0.25 x 2, 1) = 0.5 -> top of the first hop: 50 x 4 x 0.25
        {"jumpBy top of hop",
         [] {
             return act::jumpBy(1, {100, 0}, 50, 2);
         },
         atOrigin, 15, posY, 50},
        {"jumpBy landing between hops",
         [] {
             return act::jumpBy(1, {100, 0}, 50, 2);
         },
         atOrigin, 30, posY, 0},
        {"jumpTo rises to its target",
         [] {
             return act::jumpTo(1, {0, 80}, 10, 1);
         },
         atOrigin, 30, posY, 50},
        {"bezier x at half", [arc] { return act::bezierTo(1, arc); }, atOrigin, 30, posX, 50},
        {"bezier y at half", [arc] { return act::bezierTo(1, arc); }, atOrigin, 30, posY, 75},
        {"bezier from a moved start", [arc] { return act::bezierTo(1, arc); },
         [](Node& n) { n.setPosition(0, 100); }, 30, posY, 87.5f},
        {"ease in t^2",
         [] {
             return act::easeIn(act::moveTo(1, {100, 0}), 2);
         },
         atOrigin, 30, posX, 25},
        {"ease out t^(1/2)",
         [] {
             return act::easeOut(act::moveTo(1, {100, 0}), 2);
         },
         atOrigin, 15, posX, 50},
        // (t-1)^2 ((s+1)(t-1)+s) + 1 at t = 0.5 with s = 1.70158
        {"back out overshoots", [] { return act::easeBackOut(act::scaleTo(1, 1)); },
         [](Node& n) { n.setScale(0); }, 30, scaleOf, 1.0876975f},
        {"back out lands", [] { return act::easeBackOut(act::scaleTo(1, 1)); },
         [](Node& n) { n.setScale(0); }, 60, scaleOf, 1},
        {"scaleBy multiplies", [] { return act::scaleBy(1, 3); }, [](Node& n) { n.setScale(2); },
         30, scaleOf, 4},
        {"rotateTo takes the short way", [] { return act::rotateTo(1, 270); },
         [](Node& n) { n.setRotation(0); }, 30, [](const Node& n) { return n.rotation(); }, -45},
        {"rotateBy adds", [] { return act::rotateBy(1, 270); }, [](Node& n) { n.setRotation(10); },
         30, [](const Node& n) { return n.rotation(); }, 145},
        {"fadeTo from current", [] { return act::fadeTo(1, 55); },
         [](Node& n) { n.setOpacity(255); }, 30, [](const Node& n) { return float(n.opacity()); },
         155},
        {"fadeIn from zero", [] { return act::fadeIn(1); }, [](Node& n) { n.setOpacity(255); }, 15,
         [](const Node& n) { return float(n.opacity()); }, 63},
        {"tintTo halfway",
         [] {
             return act::tintTo(1, {0, 0, 0});
         },
         [](Node&) {}, 30, [](const Node& n) { return float(n.color().g); }, 127},
        {"delay changes nothing", [] { return act::delay(1); }, atOrigin, 30, posX, 0},
    };
    for (const auto& c : cases) {
        // The rows share one EXPECT_NEAR, so the name is what tells which of them failed.
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        c.setup(*node);
        node->runAction(c.make());
        runFrames(*node, c.frames);
        // The tolerance covers the drift of the summed steps but still tells 63 from 63.75.
        EXPECT_NEAR(c.read(*node), c.expected, 0.01f);
    }
}

TEST(ActionTest, FinishedActionLeavesExactEndValueAndIsRemoved) {
    auto node = Node::create();
    // This easing runs past its target before it settles, and the time is a sum of rounded steps.
    // The exact comparison below holds only if the last step puts the node on the target itself,
    // and the 18th step has to count as the end.
    node->runAction(act::easeBackOut(act::moveTo(0.3f, {10, 20})));
    runFrames(*node, 18);  // 0.3 s in frames
    EXPECT_EQ(node->position(), Vec2(10, 20));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(ActionTest, SequenceCarriesLeftOverTimeIntoTheNextPart) {
    auto node = Node::create();
    node->runAction(act::sequence({act::moveBy(0.5f, {10, 0}), act::moveBy(0.5f, {0, 10})}));
    // The first part uses 0.5 s of this step and the remaining 0.25 s goes to the second, which is
    // then half way: y = 5. If the rest were dropped, y would still be 0 and the sequence would
    // finish late.
    node->stepActions(0.75f);
    EXPECT_NEAR(node->position().x, 10, 1e-4);
    EXPECT_NEAR(node->position().y, 5, 1e-4);
    node->stepActions(0.25f);
    EXPECT_EQ(node->position(), Vec2(10, 10));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(ActionTest, SequenceOfInstantActionsCompletesInOneStep) {
    auto node = Node::create();
    std::vector<std::string> log;
    // These parts take no time, so a single step has to run through them in order. The logged
    // "hidden" shows that hide had already taken effect when the last callback ran, not merely by
    // the end of the step.
    node->runAction(act::sequence(
        {act::callFunc([&] { log.push_back("a"); }), act::hide(), act::place({7, 8}),
         act::callFuncN([&](Node* n) { log.push_back(n->isVisible() ? "visible" : "hidden"); })}));
    node->stepActions(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "hidden"}));
    EXPECT_EQ(node->position(), Vec2(7, 8));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->stepActions(kFrame);
    EXPECT_EQ(log.size(), 2u);  // instant actions fire once
}

TEST(ActionTest, SpawnRunsPartsTogetherForTheLongestDuration) {
    auto node = Node::create();
    int calls = 0;
    auto a = act::spawn(
        {act::moveTo(1, {100, 0}), act::fadeTo(0.5f, 0), act::callFunc([&] { ++calls; })});
    // The longest part decides: the maximum of 1, 0.5 and 0.
    EXPECT_FLOAT_EQ(a->duration(), 1);
    node->runAction(a);
    // At 0.5 s the move is half done while the fade has just ended. The callback takes no time and
    // must have fired once, not in each of the 30 steps.
    runFrames(*node, 30);
    EXPECT_NEAR(node->position().x, 50, 0.01);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(calls, 1);
    runFrames(*node, 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(ActionTest, RepeatRestartsItsPartEachRound) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(act::repeat(
        act::sequence({act::moveBy(0.5f, {10, 0}), act::callFunc([&] { ++calls; })}), 3));
    // One and a half rounds of 0.5 s: the first adds 10 and fires the callback, the second has
    // added 5. The move takes a new start each round, otherwise x would fall back to 5.
    node->stepActions(0.75f);
    EXPECT_NEAR(node->position().x, 15, 1e-4);
    EXPECT_EQ(calls, 1);
    // This step finishes the second round and runs the whole third one, so the callback fires
    // twice within it.
    node->stepActions(0.75f);
    EXPECT_NEAR(node->position().x, 30, 1e-4);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(ActionTest, RepeatForeverKeepsTimeAcrossRounds) {
    auto node = Node::create();
    int calls = 0;
    node->runAction(
        act::repeatForever(act::sequence({act::delay(0.25f), act::callFunc([&] { ++calls; })})));
    // A round lasts 15 frames, so 180 frames give 12 calls. Losing a little time at the end of
    // each round would push the last call past the final frame.
    runFrames(*node, 60 * 3);
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST(ActionTest, StopByTagStopsOnlyThatAction) {
    auto node = Node::create();
    auto move = act::moveBy(1, {60, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(act::rotateBy(1, 60));
    runFrames(*node, 30);
    // Both actions are half done here. The move must leave x at 30 for the remaining frames while
    // the untagged turn goes on to its full 60 degrees.
    node->stopActionByTag(7);
    runFrames(*node, 30);
    EXPECT_NEAR(node->position().x, 30, 0.01);
    EXPECT_NEAR(node->rotation(), 60, 0.01);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST(ActionTest, RemoveSelfInsideASequenceIsSafeAndEndsIt) {
    auto parent = Node::create();
    auto child = Node::create();
    Node* raw = parent->add(child);
    child.reset();  // the parent holds the only reference
    bool after = false;
    raw->runAction(act::sequence({act::removeSelf(), act::callFunc([&] { after = true; })}));
    std::vector<Node::Ptr> snapshot;
    parent->collectTree(snapshot);  // as the director does: the frame keeps nodes alive
    // The child is removed inside its own stepActions, which drops the parent's reference. The
    // pointer in the snapshot keeps the child valid until that call returns.
    for (auto& n : snapshot) n->stepActions(kFrame);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_FALSE(after);  // removing a node stops its actions
}

TEST(ActionTest, CallbackThatStopsAllActionsEndsTheSequence) {
    auto node = Node::create();
    node->runAction(act::sequence(
        {act::callFuncN([](Node* n) { n->stopAllActions(); }), act::moveBy(1, {10, 0})}));
    // Long enough for the one-second move to finish, so a position still at the origin shows that
    // the sequence did not go on.
    runFrames(*node, 60);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST(ActionTest, FrameAnimationShowsEachPictureForItsDelayAndKeepsTheLast) {
    // The sprite needs these pictures to exist before it is created. c.png has its own size so
    // that the last check can show the content size following the picture.
    enginetest::TestEngine env({{"a.png", {4, 4}}, {"b.png", {4, 4}}, {"c.png", {8, 8}}});
    auto sprite = Sprite::create("a.png");
    sprite->runAction(act::animate({"a.png", "b.png", "c.png"}, 0.1f));
    struct Step {
        int frames;
        const char* shown;
    };
    // A picture lasts 6 frames. The running totals are 3, 9, 15 and 75 frames, so the first three
    // checks fall in the middle of a picture's time, away from the changes, and the last comes
    // long after the end.
    for (Step s : {Step{3, "a.png"}, Step{6, "b.png"}, Step{6, "c.png"}, Step{60, "c.png"}}) {
        for (int i = 0; i < s.frames; ++i) sprite->stepActions(kFrame);
        EXPECT_EQ(sprite->pictureName(), s.shown);
    }
    EXPECT_EQ(sprite->contentSize(), Size(8, 8));
}

// A callback that stops the repeat forever it runs in ends it there: the parts after the callback
// do not run, in this round or any later one.
TEST(ActionTest, CallbackThatStopsItsOwnRepeatForeverEndsItAtOnce) {
    auto node = Node::create();
    std::vector<std::string> log;
    node->runAction(act::repeatForever(act::sequence({
        act::delay(0.25f),
        act::callFuncN([&](Node* n) {
            log.push_back("stop");
            n->stopAllActions();
        }),
        act::callFunc([&] { log.push_back("after"); }),
    })));
    // The callback fires around frame 15, which leaves time for three more rounds if the repeat
    // were still alive.
    runFrames(*node, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Actions run by a callback on its own node start at once (from where the node is then), count
// as running, and are first stepped in the next step; the running ones carry on.
TEST(ActionTest, ActionsRunByACallbackOnItsOwnNodeStartThenAndStepFromTheNextStep) {
    auto node = Node::create();
    Action* replacement = nullptr;
    size_t countedInside = 0;
    node->runAction(act::moveBy(1, {60, 0}));
    node->runAction(act::sequence({act::delay(0.5f), act::callFuncN([&](Node* n) {
                                       auto turn = act::rotateBy(0.5f, 30);
                                       turn->setTag(3);
                                       replacement = n->runAction(turn);
                                       countedInside = n->numberOfRunningActions();
                                   })}));
    runFrames(*node, 30);          // the callback fires in the 30th step
    EXPECT_EQ(countedInside, 3u);  // the sequence ends only when its step does
    EXPECT_EQ(node->getActionByTag(3), replacement);
    EXPECT_EQ(node->rotation(), 0);
    // The move has now had 45 of its 60 steps and the turn 15 of its 30, at one degree a step. Had
    // the turn also been stepped in the frame that started it, it would read 16.
    runFrames(*node, 15);
    EXPECT_NEAR(node->position().x, 45, 0.01);
    EXPECT_NEAR(node->rotation(), 15, 0.01);
    runFrames(*node, 15);
    EXPECT_EQ(node->position(), Vec2(60, 0));
    EXPECT_FLOAT_EQ(node->rotation(), 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A callback that stops its own action by tag and runs a replacement under the same tag: only
// the replacement is found and runs, also when it is stopped again before it ever stepped.
TEST(ActionTest, CallbackThatReplacesItsOwnTaggedAction) {
    struct Case {
        const char* name;
        bool stopReplacementAtOnce;
        float expectedX;
    };
    for (const Case& c : {Case{"replaced", false, 10}, Case{"replaced then stopped", true, 0}}) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        auto first = act::sequence({act::callFuncN([&](Node* n) {
                                        // Stops the sequence that is running this very callback.
                                        // Its second part would lift the node by 99, so y staying
                                        // at 0 shows that it was dropped.
                                        n->stopActionByTag(5);
                                        auto next = act::moveBy(0.5f, {10, 0});
                                        next->setTag(5);
                                        n->runAction(next);
                                        // The tag has to lead to the replacement here, not to the
                                        // sequence already stopped under the same tag; otherwise x
                                        // would end at 10 instead of 0.
                                        if (c.stopReplacementAtOnce) n->stopActionByTag(5);
                                    }),
                                    act::moveBy(1, {0, 99})});
        first->setTag(5);
        node->runAction(first);
        runFrames(*node, 60);
        EXPECT_EQ(node->position(), Vec2(c.expectedX, 0));
        EXPECT_EQ(node->getActionByTag(5), nullptr);
    }
}

// More running actions than a node keeps beside itself, one stopped from a callback of another
// in the middle of a step: the others run on exactly.
TEST(ActionTest, ManyActionsOnANodeWithOneStoppedMidStep) {
    auto node = Node::create();
    auto turn = act::rotateBy(1, 90);
    node->runAction(act::sequence({act::moveBy(0.5f, {10, 0}), act::moveBy(0.5f, {0, 10})}));
    // The callback below captures this pointer by reference, so it has to be set before the first
    // step.
    Action* turning = node->runAction(turn);
    node->runAction(act::sequence(
        {act::delay(0.5f), act::callFuncN([&](Node* n) { n->stopAction(turning); })}));
    // Each round doubles the scale the previous one reached: 2, 4, 8, 16.
    node->runAction(act::repeat(act::scaleBy(0.25f, 2), 4));
    node->runAction(act::spawn({act::fadeTo(1, 0), act::tintTo(1, {0, 0, 0})}));
    runFrames(*node, 60);
    EXPECT_EQ(node->position(), Vec2(10, 10));
    // The turn makes 1.5 degrees a step and has had 30 steps when it is stopped: 45.
    EXPECT_NEAR(node->rotation(), 45, 0.01);
    EXPECT_FLOAT_EQ(node->scaleX(), 16);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->color(), Color3(0, 0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// One action run on two nodes runs on each from where that node is, each at its own pace.
TEST(ActionTest, OneActionRunOnTwoNodesRunsOnEachByItself) {
    auto a = Node::create();
    auto b = Node::create();
    b->setPosition(100, 0);
    auto move = act::moveBy(1, {10, 0});
    a->runAction(move);
    runFrames(*a, 30);
    b->runAction(move);
    runFrames(*b, 60);
    // Start and progress are kept per node: a got 30 steps and stays at 5 while b goes from 100 to
    // 110. With shared progress, running the action on b would disturb what a had reached.
    EXPECT_NEAR(a->position().x, 5, 0.01);
    EXPECT_EQ(b->position(), Vec2(110, 0));
}
