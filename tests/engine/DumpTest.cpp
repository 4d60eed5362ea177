/*
 * Pins down the text form of a scene and the lookups built on the same tree. Scenes are put
 * together by hand with the fake backend's pictures, then dumped, searched by picture name or
 * asked for an item's centre. Dump lines are compared as whole strings, so a change in field
 * order, spacing or number format shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"

using namespace eng;

namespace game {
// A screen type outside the engine's namespace; the dump below lists it as plain Layer, not by its
// own name.
class Index : public Layer {};
}  // namespace game

TEST(DumpTest, NumbersHaveAtMostTwoDecimals) {
    struct Case {
        double v;
        const char* text;
    };
    // Trailing zeros go, and a value that rounds to zero loses its minus sign. 1.005 gives "1"
    // because the nearest double lies just under it.
    const Case cases[] = {{160, "160"},
                          {357.5, "357.5"},
                          {0.76, "0.76"},
                          {-3, "-3"},
                          {0.004, "0"},
                          {-0.004, "0"},
                          {1.005, "1"},
                          {2.999, "3"},
                          {12.10, "12.1"},
                          {-0.5, "-0.5"},
                          {100000.25, "100000.25"}};
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.v), c.text) << c.v;
}

TEST(DumpTest, TreeLinesShowVisibleNodesInDrawOrder) {
    enginetest::TestEngine env({{"bg.png", {320, 480}},
                                {"btn_off.png", {40, 20}},
                                {"a.png", {10, 10}},
                                {"b.png", {10, 10}}});
    auto scene = Scene::create();
    auto* screen = scene->add(std::make_shared<game::Index>());
    auto* bg = screen->add(Sprite::create("bg.png"), 0);
    bg->setPosition(160, 240);
    // The line break is written as \n in the dump, which keeps one node to one line.
    auto* label = screen->add(Label::create("two\nlines", "sans", 12), 3, 9);
    label->setPosition(10.25f, 357.5f);
    label->setOpacity(128);
    // Hiding a node must drop its whole subtree, so the visible child b.png may not appear either.
    auto* hidden = screen->add(Sprite::create("a.png"), 2);
    hidden->add(Sprite::create("b.png"));
    hidden->setVisible(false);
    auto* menu = screen->add(Menu::create(), 10);
    auto* item = menu->add(MenuItemImage::create("btn_off.png", "btn_on.png"));
    item->setPosition(160, 401);
    // Only x is scaled, so both factors are printed; the toggle below is scaled evenly and prints
    // one.
    item->setScaleX(0.76f);
    item->setRotation(-3);
    item->setEnabled(false);
    auto* toggle = menu->add(MenuItemToggle::create(
        {}, {MenuItemImage::create("a.png", ""), MenuItemImage::create("b.png", "")}));
    // The toggle is listed under the picture of its selected entry, here the second.
    toggle->setSelectedIndex(1);
    toggle->setScale(2);
    const std::vector<std::string> want = {
        "Scene pos=(0,0) z=0",
        "  Layer pos=(0,0) z=0",
        "    Sprite bg.png pos=(160,240) z=0",
        "    Label \"two\\nlines\" pos=(10.25,357.5) z=3 tag=9 opacity=128",
        "    Menu pos=(0,0) z=10",
        "      Item btn_off.png pos=(160,401) z=0 scale=0.76,1 rot=-3 disabled",
        "      Toggle b.png pos=(0,0) z=0 scale=2",
    };
    EXPECT_EQ(dumpScene(*scene), want);
    // The toggle itself stays enabled; disabling its menu is enough to mark it disabled.
    menu->setEnabled(false);
    EXPECT_EQ(dumpScene(*scene).back(), "      Toggle b.png pos=(0,0) z=0 scale=2 disabled");
}

TEST(DumpTest, FindItemsByPictureTakesOnlyTouchableItemsBackToFront) {
    enginetest::TestEngine env({{"btn.png", {40, 20}}, {"other.png", {40, 20}}});
    // The menu with the higher z is added first, so returning back before front proves that draw
    // order counts and not the order of adding.
    auto scene = Scene::create();
    auto* upper = scene->add(Menu::create(), 5);
    auto* lower = scene->add(Menu::create(), 1);
    auto* front = upper->add(MenuItemImage::create("btn.png", ""));
    auto* back = lower->add(MenuItemImage::create("btn.png", ""));
    lower->add(MenuItemImage::create("other.png", ""));
    lower->add(MenuItemImage::create("btn.png", ""))->setEnabled(false);
    lower->add(MenuItemImage::create("btn.png", ""))->setVisible(false);
    auto* offMenu = scene->add(Menu::create(), 7);
    offMenu->add(MenuItemImage::create("btn.png", ""));
    offMenu->setEnabled(false);
    // A toggle matches by the picture it shows now: first other.png, then btn.png once index 1 is
    // selected.
    auto toggle = MenuItemToggle::create(
        {}, {MenuItemImage::create("other.png", ""), MenuItemImage::create("btn.png", "")});
    auto* t = upper->add(toggle);
    EXPECT_EQ(findItemsByPicture(*scene, "btn.png"), (std::vector<MenuItem*>{back, front}));
    t->setSelectedIndex(1);
    EXPECT_EQ(findItemsByPicture(*scene, "btn.png"), (std::vector<MenuItem*>{back, front, t}));
}

TEST(DumpTest, ItemCentreIsInWorldPoints) {
    enginetest::TestEngine env({{"btn.png", {40, 20}}});
    auto scene = Scene::create();
    auto* holder = scene->add(Node::create());
    holder->setPosition(100, 50);
    holder->setScale(0.5f);
    auto* menu = holder->add(Menu::create());
    menu->setPosition(20, 20);
    auto* item = menu->add(MenuItemImage::create("btn.png", ""));
    item->setPosition(40, 60);
    // With the anchor in the corner the position is no longer the centre, so half the size, (20,
    // 10), has to be added before the parents' transforms. The result is x = 100 + 80 / 2 = 140
    // and y = 50 + 90 / 2 = 95.
    item->setAnchorPoint({0, 0});
    Vec2 c = itemCentreInDesign(*item);
    EXPECT_NEAR(c.x, 100 + (20 + 40 + 20) * 0.5f, 1e-3);
    EXPECT_NEAR(c.y, 50 + (20 + 60 + 10) * 0.5f, 1e-3);
}
