/*
 * Plays whole touches through the director and checks which item's callback ran and which touches
 * fell through to the layer underneath. The fixture builds a layer, a menu and a button on a fake
 * backend; callbacks append names to one list, and the layer logs what reaches it, so a claimed
 * touch leaves the layer's log empty. The two table tests rebuild the scene for each row and need
 * a fixed order: new scene, SetUp, the row's own change, then the tap. The remaining tests cover
 * pressed pictures, stacking, toggles, a callback that tears down its own menu, and keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

// Logs the touches it receives as text, so that a case can compare a whole sequence at once. It
// switches touches on for itself; an empty log after a tap means the menu claimed the touch.
class TouchLayer : public Layer {
  public:
    TouchLayer() { setTouchEnabled(true); }
    std::vector<std::string> events;
    void onTouchesBegan(const std::vector<Touch>& t) override { record("began", t); }
    void onTouchesMoved(const std::vector<Touch>& t) override { record("moved", t); }
    void onTouchesEnded(const std::vector<Touch>& t) override { record("ended", t); }
    void onTouchesCancelled(const std::vector<Touch>& t) override { record("cancelled", t); }

  private:
    // Only the first touch of a batch is logged, and at(0) throws if the batch is empty.
    // Coordinates are cut to whole numbers, so a touch beginning at (160, 240) reads
    // "began@160,240".
    void record(const char* what, const std::vector<Touch>& t) {
        events.push_back(std::string(what) + "@" + std::to_string(int(t.at(0).location.x)) + "," +
                         std::to_string(int(t.at(0).location.y)));
    }
};

// A scene with a touch layer under a menu holding one 40 x 20 button at (160, 240).
struct MenuTest : ::testing::Test {
    // Declared first, so it is built before the scene and destroyed after it. The picture sizes
    // given here are what the coordinates in the tables are worked out from.
    enginetest::TestEngine env{{{"btn_off.png", {40, 20}},
                                {"btn_on.png", {40, 20}},
                                {"a_off.png", {40, 20}},
                                {"b_off.png", {40, 20}}}};
    // SetUp fills whichever scene is held here. This reference also keeps the old scene alive when
    // the director moves on to another one.
    std::shared_ptr<Scene> scene = Scene::create();
    // These plain pointers own nothing: they point into the tree under scene and go stale when
    // their node is destroyed.
    TouchLayer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* button = nullptr;
    // Stays null except in the touch area test, which adds this second item after SetUp.
    MenuItemImage* neighbour = nullptr;
    std::vector<std::string> activated;

    void SetUp() override {
        layer = scene->add(std::make_shared<TouchLayer>());
        // The menu is a child of the touch layer, so the layer gets a touch only after the menu
        // has refused it.
        menu = layer->add(Menu::create(), 1);
        button = menu->add(MenuItemImage::create(
            "btn_off.png", "btn_on.png", [this](MenuItem*) { activated.push_back("btn"); }));
        button->setPosition(160, 240);
        env.director().runWithScene(scene);
    }
    // One whole touch with id 1, with a frame run after the press and another after the release. A
    // move is sent only when the end differs from the beginning, so a still tap logs "began" and
    // "ended" without "moved".
    void tap(Vec2 p, Vec2 end) {
        env.director().touchBegan(1, p);
        env.frames(1);
        if (end != p) env.director().touchMoved(1, end);
        env.director().touchEnded(1, end);
        env.frames(1);
    }
};

}  // namespace

// A press on an enabled, visible item belongs to the menu until it ends, even if it slides off:
// the row ending at (160, 300) activates nothing, yet the layer hears nothing either. A press the
// menu refuses goes to the layer from beginning to end.
TEST_F(MenuTest, TouchClaimingDecidesBetweenItemAndLayer) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setup;
        Vec2 begin, end;
        bool activates;
        std::vector<std::string> layerEvents;
    };
    // Edges count as inside: (180, 250) is the button's very corner. Turned by 90 degrees, the
    // button reaches 20 above its centre, so 258 hits, but only 10 to the side, so 175 misses. A
    // menu scaled by 0.5 shrinks towards the origin, which takes the button's centre from (160,
    // 240) to (80, 120).
    const std::vector<Case> cases = {
        {"tap on the item", [](MenuTest&) {}, {160, 240}, {160, 240}, true, {}},
        {"tap on the item's edge", [](MenuTest&) {}, {180, 250}, {180, 250}, true, {}},
        {"tap beside the item",
         [](MenuTest&) {},
         {200, 240},
         {200, 240},
         false,
         {"began@200,240", "ended@200,240"}},
        {"disabled item",
         [](MenuTest& t) { t.button->setEnabled(false); },
         {160, 240},
         {160, 240},
         false,
         {"began@160,240", "ended@160,240"}},
        {"disabled menu",
         [](MenuTest& t) { t.menu->setEnabled(false); },
         {160, 240},
         {160, 240},
         false,
         {"began@160,240", "ended@160,240"}},
        {"invisible item",
         [](MenuTest& t) { t.button->setVisible(false); },
         {160, 240},
         {160, 240},
         false,
         {"began@160,240", "ended@160,240"}},
        {"invisible menu",
         [](MenuTest& t) { t.menu->setVisible(false); },
         {160, 240},
         {160, 240},
         false,
         {"began@160,240", "ended@160,240"}},
        {"touch moving off the item", [](MenuTest&) {}, {160, 240}, {160, 300}, false, {}},
        {"item scaled to nothing",
         [](MenuTest& t) { t.button->setScale(0); },
         {160, 240},
         {160, 240},
         false,
         {"began@160,240", "ended@160,240"}},
        // Rotated 90 degrees the button stands 20 wide and 40 high.
        {"rotated item, inside",
         [](MenuTest& t) { t.button->setRotation(90); },
         {160, 258},
         {160, 258},
         true,
         {}},
        {"rotated item, outside",
         [](MenuTest& t) { t.button->setRotation(90); },
         {175, 240},
         {175, 240},
         false,
         {"began@175,240", "ended@175,240"}},
        {"scaled menu",
         [](MenuTest& t) { t.menu->setScale(0.5f); },
         {80, 120},
         {80, 120},
         true,
         {}},
        {"scaled menu, old place",
         [](MenuTest& t) { t.menu->setScale(0.5f); },
         {160, 240},
         {160, 240},
         false,
         {"began@160,240", "ended@160,240"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has no TearDown of its own, so this runs the empty one of the base class.
        // What separates the rows is the new scene below; without it SetUp would stack a second
        // layer and menu into the old one.
        TearDown();
        scene = Scene::create();
        activated.clear();
        SetUp();
        // Runs after SetUp because the row changes the nodes through the pointers SetUp has just
        // renewed.
        c.setup(*this);
        tap(c.begin, c.end);
        EXPECT_EQ(!activated.empty(), c.activates);
        EXPECT_EQ(layer->events, c.layerEvents);
        // However the touch ended, on the item, off it or refused, the button must not stay
        // pressed.
        EXPECT_FALSE(button->isSelected());
    }
}

// With a minimum touch size of 40 points the 40 x 20 button (140..180 x 230..250) takes touches
// from 220 to 260 high; a neighbour of the same size above it (260..280) from 250 to 290.
TEST_F(MenuTest, SmallItemsTakeTouchesAroundTheirPicturesWhereNothingElseIsNearer) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setup;
        Vec2 begin, end;
        std::vector<std::string> activated;
        bool reachesLayer;
    };
    // At 254 the button's picture is 4 away and the neighbour's 6, so the button wins; at 257 it
    // is 7 against 3. The sprite at (160, 212) covers 202 to 222, so it blocks 221 when drawn
    // above the menu but not below it. Turned by 45 degrees the button gets no wider area, and a
    // point 19 below its centre lies about 13 off its long axis, beyond the 10 its picture
    // reaches. At height 10 the area would start at -10, so it becomes 0 to 40 and takes 39.
    const std::vector<Case> cases = {
        {"above the picture, nearer it", [](MenuTest&) {}, {160, 254}, {160, 254}, {"btn"}, false},
        {"above the picture, nearer the neighbour",
         [](MenuTest&) {},
         {160, 257},
         {160, 257},
         {"above"},
         false},
        {"halfway: the later drawn", [](MenuTest&) {}, {160, 255}, {160, 255}, {"above"}, false},
        {"on the neighbour's picture inside the area",
         [](MenuTest&) {},
         {160, 260},
         {160, 260},
         {"above"},
         false},
        {"below the picture", [](MenuTest&) {}, {160, 221}, {160, 221}, {"btn"}, false},
        {"beyond the area", [](MenuTest&) {}, {160, 219}, {160, 219}, {}, true},
        {"beside a picture already wide enough",
         [](MenuTest&) {},
         {182, 240},
         {182, 240},
         {},
         true},
        {"widening off",
         [](MenuTest& t) { t.env.director().setMinimumTouchSize(0); },
         {160, 254},
         {160, 254},
         {},
         true},
        {"a picture drawn over the area",
         [](MenuTest& t) { t.layer->add(Sprite::create("b_off.png"), 2)->setPosition(160, 212); },
         {160, 221},
         {160, 221},
         {},
         true},
        {"a picture drawn under the area",
         [](MenuTest& t) { t.layer->add(Sprite::create("b_off.png"), 0)->setPosition(160, 212); },
         {160, 221},
         {160, 221},
         {"btn"},
         false},
        {"a disabled neighbour takes nothing but its picture",
         [](MenuTest& t) { t.neighbour->setEnabled(false); },
         {160, 258},
         {160, 258},
         {"btn"},
         false},
        {"a turned item keeps its picture",
         [](MenuTest& t) { t.button->setRotation(45); },
         {160, 221},
         {160, 221},
         {},
         true},
        {"at the screen's edge the area grows inward",
         [](MenuTest& t) { t.button->setPosition(160, 10); },
         {160, 39},
         {160, 39},
         {"btn"},
         false},
        {"a touch that moves into the area and ends there",
         [](MenuTest&) {},
         {160, 240},
         {160, 222},
         {"btn"},
         false},
        {"a touch begun in the area that ends beyond it",
         [](MenuTest&) {},
         {160, 222},
         {160, 215},
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        scene = Scene::create();
        activated.clear();
        SetUp();
        // Added after the button at the same order, so it is drawn later and wins the tie at 255.
        neighbour = menu->add(MenuItemImage::create(
            "a_off.png", "", [this](MenuItem*) { activated.push_back("above"); }));
        neighbour->setPosition(160, 270);
        // Set again for each row, before the row's own change: the director outlives the scenes,
        // and the row that turns widening off leaves 0 behind.
        env.director().setMinimumTouchSize(40);
        c.setup(*this);
        tap(c.begin, c.end);
        EXPECT_EQ(activated, c.activated);
        EXPECT_EQ(!layer->events.empty(), c.reachesLayer);
        EXPECT_FALSE(button->isSelected());
    }
}

TEST_F(MenuTest, PressedItemShowsItsSelectedPictureOnlyWhileTheTouchStaysOnIt) {
    // Draws a new frame for each call and takes the first picture drawn. The button is the only
    // node here with a picture, so that is its current look.
    auto shown = [this] {
        env.draw();
        return env.backend.drawnNames().at(0);
    };
    EXPECT_EQ(shown(), "btn_off.png");
    env.director().touchBegan(1, {160, 240});
    EXPECT_EQ(shown(), "btn_on.png");
    env.director().touchMoved(1, {160, 300});
    EXPECT_EQ(shown(), "btn_off.png");
    // Sliding back on presses the item again: leaving it did not give up the touch, and the
    // release below still activates it once.
    env.director().touchMoved(1, {165, 245});
    EXPECT_EQ(shown(), "btn_on.png");
    env.director().touchEnded(1, {165, 245});
    EXPECT_EQ(shown(), "btn_off.png");
    EXPECT_EQ(activated.size(), 1u);
}

// The second button covers 150 to 190 across and the first 140 to 180, so a tap at 165 lies on
// both and only the drawing order of their menus decides.
TEST_F(MenuTest, TopmostItemAcrossMenusWins) {
    auto upper = layer->add(Menu::create(), 5);
    auto* over = upper->add(
        MenuItemImage::create("a_off.png", "", [this](MenuItem*) { activated.push_back("over"); }));
    over->setPosition(170, 240);
    tap({165, 240}, {165, 240});
    EXPECT_EQ(activated, (std::vector<std::string>{"over"}));
    upper->setZOrder(0);  // now drawn below the first menu
    tap({165, 240}, {165, 240});
    EXPECT_EQ(activated, (std::vector<std::string>{"over", "btn"}));
}

// The callback reads the index after the step: the first tap goes from 0 to 1, the second wraps
// from 1 to 0.
TEST_F(MenuTest, ToggleAdvancesBeforeCallingBack) {
    std::vector<int> seen;
    auto toggle = MenuItemToggle::create(
        [&](MenuItem* item) {
            seen.push_back(static_cast<MenuItemToggle*>(item)->selectedIndex());
        },
        {MenuItemImage::create("a_off.png", "btn_on.png"),
         MenuItemImage::create("b_off.png", "btn_on.png")});
    // Order 2 draws the toggle after the button, which is why its picture is the last one drawn at
    // the end of the test.
    auto* t = menu->add(toggle, 2);
    t->setPosition(60, 60);
    EXPECT_EQ(t->shownNormalPicture(), "a_off.png");
    tap({60, 60}, {60, 60});
    tap({60, 60}, {60, 60});
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    t->setSelectedIndex(1);
    EXPECT_EQ(t->dumpDetail(), "b_off.png");
    env.draw();
    EXPECT_EQ(env.backend.drawnNames().back(), "b_off.png");
}

TEST_F(MenuTest, CallbackThatReplacesTheSceneAndRemovesTheMenuIsSafe) {
    // The second statement still uses the captured this after the menu has left the tree, so the
    // callback must survive the removal of its own item. The test does not use menu or button
    // after the tap.
    button->setCallback([this](MenuItem*) {
        menu->removeFromParent();
        env.director().replaceScene(Scene::create());
    });
    tap({160, 240}, {160, 240});
    EXPECT_EQ(env.observer.scenes.back(), "Scene");
    EXPECT_NE(env.director().runningScene(), scene.get());
}

TEST_F(MenuTest, KeysReachEveryKeypadLayerOfTheRunningScene) {
    struct KeyLayer : Layer {
        int back = 0, menuKey = 0;
        void keyBackClicked() override { ++back; }
        void keyMenuClicked() override { ++menuKey; }
    };
    // One layer sits deeper in the tree and one directly under the scene, since depth must not
    // matter. The third never enables its keypad and must hear nothing.
    auto* a = layer->add(std::make_shared<KeyLayer>());
    auto* b = scene->add(std::make_shared<KeyLayer>());
    auto* off = scene->add(std::make_shared<KeyLayer>());
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    env.director().keyBack();
    env.director().keyMenu();
    EXPECT_EQ(a->back + b->back, 2);
    EXPECT_EQ(a->menuKey + b->menuKey, 2);
    EXPECT_EQ(off->back + off->menuKey, 0);
}
