/*
 * Checks how nodes place, order, draw and tear down their children. The geometry tests build nodes
 * on their own and compare points mapped through their transforms. The drawing tests set up a
 * TestEngine with picture names and sizes, hand a scene to the director, draw one frame and read
 * back the calls the backend recorded. Those calls come in draw order, so an index into them also
 * picks out a node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

// Compares with a tolerance, since a quarter or half turn in floating point leaves small residues
// where the exact answer is a whole number.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

}  // namespace

namespace somegame {
class Index : public Layer {};
}  // namespace somegame

TEST(NodeTest, ClassNameDropsNamespaces) {
    EXPECT_EQ(somegame::Index().className(), "Index");
    EXPECT_EQ(Scene().className(), "Scene");
}

// Trace of "rotated and scaled": the local point (5, 10) is the anchor, so it sits at the child's
// position (10, 0). Scale 2 makes that (20, 0), the clockwise quarter turn (0, -20), and the
// parent's position (100, 80). In "rotated corner" the point (10, 20) lies (5, 10) off the anchor;
// the turn maps (x, y) to (y, -x), giving (10, -5) and then (110, 95).
TEST(NodeTest, TransformComposesPositionAnchorScaleAndClockwiseRotation) {
    struct Case {
        const char* name;
        Vec2 parentPos;
        float parentScale;
        float parentRot;
        Vec2 childPos;
        Vec2 childLocal;  // point in the child's content (10 x 20, anchor at the centre)
        Vec2 world;
    };
    const Case cases[] = {
        {"plain", {0, 0}, 1, 0, {50, 60}, {5, 10}, {50, 60}},
        {"anchor corner", {0, 0}, 1, 0, {50, 60}, {0, 0}, {45, 50}},
        {"scaled parent", {100, 100}, 2, 0, {10, 5}, {5, 10}, {120, 110}},
        // 90 degrees clockwise on screen: the parent's +x axis points down (-y).
        {"rotated parent", {100, 100}, 1, 90, {10, 0}, {5, 10}, {100, 90}},
        {"rotated and scaled", {100, 100}, 2, 90, {10, 0}, {5, 10}, {100, 80}},
        {"rotated corner", {100, 100}, 1, 90, {0, 0}, {10, 20}, {110, 95}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node::create();
        parent->setPosition(c.parentPos);
        parent->setScale(c.parentScale);
        parent->setRotation(c.parentRot);
        auto child = Sprite::create();
        child->setContentSize({10, 20});
        child->setPosition(c.childPos);
        parent->addChild(child);
        // Both directions are checked with the same pair of points, so the inverse has to undo the
        // forward transform and not merely look plausible.
        expectNear(child->convertToWorldSpace(c.childLocal), c.world);
        expectNear(child->convertToNodeSpace(c.world), c.childLocal);
    }
}

// The local transform is cached; every setter it depends on must make it be composed again.
TEST(NodeTest, CachedTransformFollowsEverySetter) {
    struct Case {
        const char* name;
        void (*change)(Node&);
        Vec2 corner;  // where the content's (0, 0) lands in the parent afterwards
    };
    // With the anchor in the middle of 10 x 20 content, the corner starts at (-5, -10). Scaling x
    // by 3 moves only x, to -15; turning by 180 degrees negates both; doubling the content size
    // doubles the anchor offset, to (-10, -20).
    const Case cases[] = {
        {"position", [](Node& n) { n.setPosition(30, 40); }, {25, 30}},
        {"anchor",
         [](Node& n) {
             n.setAnchorPoint({0, 0});
         },
         {0, 0}},
        {"scale", [](Node& n) { n.setScale(2); }, {-10, -20}},
        {"scale x", [](Node& n) { n.setScaleX(3); }, {-15, -10}},
        {"scale y", [](Node& n) { n.setScaleY(3); }, {-5, -30}},
        {"rotation", [](Node& n) { n.setRotation(180); }, {5, 10}},
        {"content size",
         [](Node& n) {
             n.setContentSize({20, 40});
         },
         {-10, -20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Sprite::create();
        n->setContentSize({10, 20});  // anchor (0.5, 0.5), at the origin
        // This read has to come before the change, because it fills the cache. Without it a setter
        // that failed to drop the cached transform would still pass.
        expectNear(n->nodeToParentTransform().apply({0, 0}), {-5, -10});
        c.change(*n);
        expectNear(n->nodeToParentTransform().apply({0, 0}), c.corner);
    }
}

// The 40 x 10 content turned by 90 degrees covers 10 across and 40 up, centred on (100, 100). Its
// lower left corner lands at (95, 120) and its upper right at (105, 80), so those two corners
// cannot simply serve as minimum and maximum; the edges have to be found after the turn.
TEST(NodeTest, BoundingBoxOfARotatedNodeCoversItsCorners) {
    auto n = Sprite::create();
    n->setContentSize({40, 10});
    n->setPosition(100, 100);
    n->setRotation(90);
    Rect r = n->boundingBox();
    EXPECT_NEAR(r.minX(), 95, 1e-3);
    EXPECT_NEAR(r.maxX(), 105, 1e-3);
    EXPECT_NEAR(r.minY(), 80, 1e-3);
    EXPECT_NEAR(r.maxY(), 120, 1e-3);
}

TEST(NodeTest, ChildrenSortByZThenInsertion) {
    auto parent = Node::create();
    // The index in this list is the order of insertion, with z values 2, 0, 1, 0, -1. The two
    // children with z 0 are made[1] and made[3], and they keep that order.
    std::vector<Node*> made;
    for (int z : {2, 0, 1, 0, -1}) made.push_back(parent->add(Node::create(), z));
    std::vector<Node*> order;
    for (auto& c : parent->children()) order.push_back(c.get());
    EXPECT_EQ(order, (std::vector<Node*>{made[4], made[1], made[3], made[2], made[0]}));
    made[1]->setZOrder(1);  // a reordered child goes after its new peers
    order.clear();
    for (auto& c : parent->children()) order.push_back(c.get());
    EXPECT_EQ(order, (std::vector<Node*>{made[4], made[3], made[2], made[1], made[0]}));
}

// The kid has z -5 and is still drawn after bg.png, because z orders siblings only and a parent
// comes before its children. front.png is added before back.png, so insertion order cannot pass
// for z order. The child under the hidden node is never hidden itself, so its absence shows that
// the whole branch is skipped.
TEST(NodeTest, DrawsParentsFirstChildrenByZAndSkipsInvisibleBranches) {
    enginetest::TestEngine env({{"bg.png", {320, 480}},
                                {"back.png", {10, 10}},
                                {"front.png", {10, 10}},
                                {"kid.png", {4, 4}},
                                {"hidden.png", {4, 4}},
                                {"under_hidden.png", {4, 4}}});
    auto scene = Scene::create();
    Node* bg = scene->add(Sprite::create("bg.png"), 0);
    bg->add(Sprite::create("kid.png"), -5);
    scene->add(Sprite::create("front.png"), 3);
    scene->add(Sprite::create("back.png"), 1);
    Node* hidden = scene->add(Sprite::create("hidden.png"), 2);
    hidden->add(Sprite::create("under_hidden.png"));
    hidden->setVisible(false);
    env.director().runWithScene(scene);
    env.draw();
    EXPECT_EQ(env.backend.drawnNames(),
              (std::vector<std::string>{"bg.png", "kid.png", "back.png", "front.png"}));
}

TEST(NodeTest, OpacityAndColourDoNotCascade) {
    enginetest::TestEngine env({{"p.png", {10, 10}}, {"c.png", {10, 10}}});
    auto scene = Scene::create();
    Node* p = scene->add(Sprite::create("p.png"));
    p->setOpacity(100);
    p->setColor({0, 0, 0});
    p->add(Sprite::create("c.png"));
    env.director().runWithScene(scene);
    env.draw();
    // A fatal check, because the lines below index the calls and would run past the end if fewer
    // were recorded.
    ASSERT_EQ(env.backend.calls.size(), 2u);
    EXPECT_EQ(env.backend.calls[0].color.a, 100);
    EXPECT_EQ(env.backend.calls[0].color.r, 0);
    EXPECT_EQ(env.backend.calls[1].color.a, 255);
    EXPECT_EQ(env.backend.calls[1].color.r, 255);
}

// The frame is twice the design size, so each design unit is two pixels. The far corner (20, 10)
// is design (110, 55), which gives pixels (220, 960 - 110).
TEST(NodeTest, DrawTransformMapsContentToFramePixels) {
    enginetest::TestEngine env({{"s.png", {20, 10}}});  // frame 640 x 960, design 320 x 480
    auto scene = Scene::create();
    Node* s = scene->add(Sprite::create("s.png"));
    s->setPosition(100, 50);
    env.director().runWithScene(scene);
    env.draw();
    ASSERT_EQ(env.backend.calls.size(), 1u);
    const Affine& m = env.backend.calls[0].toPixels;
    // content (0,0) is design (90,45) -> pixels (180, 960 - 90); y is flipped.
    expectNear(m.apply({0, 0}), {180, 870});
    expectNear(m.apply({20, 10}), {220, 850});
}

TEST(NodeTest, RemovingAChildStopsItsActionsAndTimersAndExitsIt) {
    auto parent = Node::create();
    // Entered by hand, without a scene or director. A child added to a running parent starts
    // running at once, which the next check relies on.
    parent->onEnter();
    auto child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isRunning());
    child->schedule([](float) {}, 1, "t");
    child->runAction(act::moveBy(1, {1, 1}));
    // The local shared pointer keeps the child alive after its parent lets go, so its state can
    // still be asked for below.
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->isScheduled("t"));
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
}
