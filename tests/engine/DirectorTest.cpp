#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

// Points at the fixture's log from SetUp to TearDown. The screens write through it unchecked, so
// an OldScreen may exit and a NewScreen may enter only in between.
std::vector<std::string>* g_lifecycle = nullptr;

// Counts the touches and back keys that reach it and logs its exit, the half of a scene change
// that concerns the outgoing side.
class OldScreen : public Layer {
  public:
    OldScreen() {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    int touches = 0, keys = 0;
    void onTouchesBegan(const std::vector<Touch>&) override { ++touches; }
    void keyBackClicked() override { ++keys; }
    void onExit() override {
        g_lifecycle->push_back("OldScreen exit");
        Layer::onExit();
    }
};

// Logs its entry before the base class handles it. Its keypad stays off, so it counts touches
// only.
class NewScreen : public Layer {
  public:
    NewScreen() { setTouchEnabled(true); }
    int touches = 0;
    void onTouchesBegan(const std::vector<Touch>&) override { ++touches; }
    void onEnter() override {
        g_lifecycle->push_back("NewScreen enter");
        Layer::onEnter();
    }
};

using TestEnv = enginetest::TestEngine;

struct DirectorTest : ::testing::Test {
    // Must stay the first member: members are built in order and destroyed in reverse, so the
    // engine exists before the scenes and outlives the fixture's references to them.
    enginetest::TestEngine env{{{"old.png", {10, 10}}, {"new.png", {10, 10}}}};
    std::vector<std::string> lifecycle;
    std::shared_ptr<Scene> oldScene = Scene::create();
    std::shared_ptr<Scene> newScene = Scene::create();
    // The raw layer pointers stay usable after the director lets a scene go, because the fixture
    // still holds both scenes.
    OldScreen* oldLayer = nullptr;
    NewScreen* newLayer = nullptr;

    void SetUp() override {
        g_lifecycle = &lifecycle;
        oldLayer = oldScene->add(std::make_shared<OldScreen>());
        oldLayer->add(Sprite::create("old.png"));
        newLayer = newScene->add(std::make_shared<NewScreen>());
        newLayer->add(Sprite::create("new.png"));
        env.director().runWithScene(oldScene);
    }
    void TearDown() override { g_lifecycle = nullptr; }
    // What is drawn and how dark the black veil over it is.
    std::pair<std::string, int> look() {
        env.draw();
        auto& calls = env.backend.calls;
        // The veil is expected as the last call, on top of the pictures. Without one the darkness
        // is 0; front() needs at least one recorded call.
        int veil = calls.back().what == "rect" ? calls.back().color.a : 0;
        return {calls.front().what, veil};
    }
};

}  // namespace

// The veil climbs from 0 to 255 by the midpoint and falls back to 0 by the end. Frame 6 is 1/3 of
// the fade and 2/3 of the way to black, 255 * 2/3 = 170; frame 12 is the mirror image and gives
// 170 again.
TEST_F(DirectorTest, FadeThroughBlackTimingAndOrder) {
    // The move lasts as long as the fade, so 6 of 18 frames take x to 30 / 3 = 10.
    newLayer->runAction(act::moveBy(0.3f, {30, 0}));
    env.director().replaceSceneWithFade(newScene, 0.3f);
    // The new scene enters as soon as the fade is asked for, while the old one is still the
    // running scene. Both run until the fade ends.
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"NewScreen enter"}));
    EXPECT_TRUE(newLayer->isRunning());
    EXPECT_EQ(env.director().runningScene(), oldScene.get());
    EXPECT_EQ(look(), std::make_pair(std::string("old.png"), 0));

    env.frames(6);  // a third of the way: the old scene is two thirds dark
    auto at6 = look();
    EXPECT_EQ(at6.first, "old.png");
    EXPECT_NEAR(at6.second, 170, 1);
    EXPECT_NEAR(newLayer->position().x, 10, 0.01);  // the new scene's actions already run

    env.frames(6);  // past the midpoint the new scene shows, lightening
    auto at12 = look();
    EXPECT_EQ(at12.first, "new.png");
    EXPECT_NEAR(at12.second, 170, 1);
    EXPECT_TRUE(env.observer.scenes.size() == 1);  // only the first scene so far

    // 17 frames in all, one short of the end: the old scene still counts as running although it
    // was last seen before the midpoint.
    env.frames(5);
    EXPECT_EQ(env.director().runningScene(), oldScene.get());
    EXPECT_TRUE(oldLayer->isRunning());
    env.frames(1);  // 18 frames = 0.3 s
    EXPECT_EQ(env.director().runningScene(), newScene.get());
    EXPECT_FALSE(oldLayer->isRunning());
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"NewScreen enter", "OldScreen exit"}));
    EXPECT_EQ(env.observer.scenes, (std::vector<std::string>{"OldScreen", "NewScreen"}));
    EXPECT_EQ(look(), std::make_pair(std::string("new.png"), 0));
}

// A screen asks for a purge while it is built, when the screen it replaces still lives; the purge
// runs again once the fade is over and the old scene is gone, and only when one was asked for.
TEST(DirectorPurge, AskedWhileTheOldSceneLivesItRunsAgainOnceTheFadeIsOver) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        // Built inside the loop so that one engine is destroyed before the next is made; two at
        // once are refused.
        TestEnv e({{"old.png", {10, 10}}, {"new.png", {10, 10}}});
        auto first = Scene::create();
        first->add(Sprite::create("old.png"));
        // Moved in, so the test keeps no reference and the old scene can die when the fade ends. A
        // copy held here would keep its picture in use.
        e.director().runWithScene(std::move(first));
        auto next = Scene::create();
        next->add(Sprite::create("new.png"));
        if (asked) e.director().purgeCachedData();
        EXPECT_EQ(e.engine->textures().size(), 2u);  // both scenes still use theirs
        e.director().replaceSceneWithFade(std::move(next), 0.3f);
        e.frames(18);
        // With the purge asked for, only new.png is left; otherwise old.png stays cached although
        // nothing shows it.
        EXPECT_EQ(e.engine->textures().size(), asked ? 1u : 2u);
    }
}

// The backend hears once per change of the scene on screen: at the first frame and at the
// midpoint of a fade, when the new scene replaces the old one.
TEST_F(DirectorTest, BackendIsToldWhenANewSceneTakesTheScreen) {
    look();
    EXPECT_EQ(env.backend.releases, 1);
    env.director().replaceSceneWithFade(newScene, 0.3f);
    // Eight frames stop just short of the midpoint at frame 9, so the old scene is still the one
    // drawn.
    for (int f = 0; f < 8; ++f) {
        env.frames(1);
        look();
    }
    EXPECT_EQ(env.backend.releases, 1);
    // Frame 12 is past the midpoint, which brings the second release. The 20 frames after it run
    // beyond the end of the fade, which must not add a third.
    env.frames(4);
    look();
    EXPECT_EQ(env.backend.releases, 2);
    env.frames(20);
    look();
    EXPECT_EQ(env.backend.releases, 2);
}

// Taps the spot of a real menu item in the new scene and presses back before each of the first 17
// frames. The same tap after the 18th activates the item, which shows that the fade held the
// earlier ones back and not a wrong position.
TEST_F(DirectorTest, NoInputReachesEitherSceneDuringAFade) {
    auto menu = newLayer->add(Menu::create());
    int pressed = 0;
    menu->add(MenuItemImage::create("new.png", "", [&](MenuItem*) { ++pressed; }))
        ->setPosition(100, 100);
    env.director().replaceSceneWithFade(newScene, 0.3f);
    for (int f = 0; f < 17; ++f) {
        env.director().touchBegan(1, {100, 100});
        env.director().touchEnded(1, {100, 100});
        env.director().keyBack();
        env.frames(1);
    }
    EXPECT_EQ(oldLayer->touches + oldLayer->keys + newLayer->touches + pressed, 0);
    env.frames(1);
    env.director().touchBegan(1, {100, 100});
    env.director().touchEnded(1, {100, 100});
    EXPECT_EQ(pressed, 1);
}

// The finger goes down before the fade and comes up long after it. Starting the fade must deselect
// the item at once, and the late release must reach neither the old item nor the new layer.
TEST_F(DirectorTest, TouchBegunBeforeAFadeIsDroppedWithoutActivating) {
    auto menu = oldLayer->add(Menu::create());
    int pressed = 0;
    auto* item = menu->add(MenuItemImage::create("old.png", "", [&](MenuItem*) { ++pressed; }));
    item->setPosition(100, 100);
    env.director().touchBegan(1, {100, 100});
    EXPECT_TRUE(item->isSelected());
    env.director().replaceSceneWithFade(newScene, 0.3f);
    EXPECT_FALSE(item->isSelected());
    env.frames(30);
    env.director().touchEnded(1, {100, 100});
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(newLayer->touches, 0);
}

TEST_F(DirectorTest, ReplaceDuringAFadeWaitsForItToFinish) {
    auto third = Scene::create();
    third->add(Layer::create());
    env.director().replaceSceneWithFade(newScene, 0.3f);
    // 3 frames here and 15 below complete the first fade's 18. The third scene must not enter
    // before that, and its own fade then takes a full 18 more.
    env.frames(3);
    env.director().replaceSceneWithFade(third, 0.3f);
    EXPECT_FALSE(third->isRunning());
    env.frames(15);
    EXPECT_EQ(env.director().runningScene(), newScene.get());
    EXPECT_TRUE(third->isRunning());  // the queued fade has begun
    env.frames(18);
    EXPECT_EQ(env.director().runningScene(), third.get());
    EXPECT_EQ(env.observer.scenes, (std::vector<std::string>{"OldScreen", "NewScreen", "Layer"}));
}

// A fade begun by a callback inside a frame is charged none of that frame: it lasts its whole
// duration from the next frame on, exactly like a fade begun by a tap between frames.
TEST_F(DirectorTest, FadeBegunInsideAFrameLastsItsWholeDuration) {
    using Begin = std::function<void(TestEnv&, Layer&, std::function<void()>)>;
    struct Case {
        const char* name;
        Begin begin;
    };
    const std::vector<Case> cases = {
        {"between frames", [](TestEnv&, Layer&, std::function<void()> go) { go(); }},
        {"scheduled callback",
         [](TestEnv& e, Layer& l, std::function<void()> go) {
             // A delay of 0 fires in the next frame, so the single frame below is the one in which
             // the fade begins.
             l.scheduleOnce([go](float) { go(); }, 0, "go");
             e.frames(1);
         }},
        {"action callback",
         [](TestEnv& e, Layer& l, std::function<void()> go) {
             l.runAction(act::callFunc(go));
             e.frames(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto from = Scene::create();
        auto to = Scene::create();
        Layer* fromLayer = from->add(Layer::create());
        to->add(Layer::create());
        // Cuts straight to a fresh scene, so no row inherits a fade or a scene from the row
        // before.
        env.director().replaceScene(from);
        c.begin(env, *fromLayer, [this, to] { env.director().replaceSceneWithFade(to, 0.3f); });
        // Stops here if the callback never ran; the timing checks below would mean nothing without
        // a fade under way.
        ASSERT_EQ(env.director().incomingScene(), to.get());
        env.frames(6);  // a third of the way
        // Were the starting frame charged to the fade, this would read 7/18, about 0.39, instead
        // of 6/18.
        EXPECT_NEAR(env.director().transitionProgress(), 1.0 / 3, 1e-4);
        env.frames(11);
        EXPECT_EQ(env.director().runningScene(), from.get());
        env.frames(1);  // 18 frames = 0.3 s
        EXPECT_EQ(env.director().runningScene(), to.get());
    }
}

// A replace without a fade finishes inside the call: no frame is run before the checks, and the
// new scene still enters before the old one exits.
TEST_F(DirectorTest, PlainReplaceEntersTheNewSceneThenExitsTheOld) {
    env.director().replaceScene(newScene);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"NewScreen enter", "OldScreen exit"}));
    EXPECT_EQ(env.director().runningScene(), newScene.get());
    EXPECT_EQ(env.observer.scenes.back(), "NewScreen");
}

TEST(DirectorShowAll, ScaleAndBordersFollowTheFrame) {
    struct Case {
        float fw, fh, dw, dh;
        float scale;
        Vec2 pixelOfOrigin;  // design (0,0) in pixels, y down
    };
    // The scale is the smaller of the two frame-to-design ratios, and the space left over is split
    // evenly. For 480 x 854 the ratios are 1.5 and about 1.78, so 480 points fill 720 pixels and
    // leave borders of 67; the origin lies at y = 854 - 67 = 787.
    const Case cases[] = {
        {640, 960, 320, 480, 2, {0, 960}},
        {768, 1024, 320, 480, 1024.0f / 480, {(768 - 320 * 1024.0f / 480) / 2, 1024}},
        {480, 854, 320, 480, 1.5f, {0, 854 - (854 - 720) / 2.0f}},
    };
    for (const auto& c : cases) {
        Director d;
        d.setFrameSize(c.fw, c.fh);
        d.setDesignResolution(c.dw, c.dh);
        EXPECT_FLOAT_EQ(d.scaleX(), c.scale);
        EXPECT_FLOAT_EQ(d.scaleY(), c.scale);
        EXPECT_EQ(d.visibleSize(), Size(c.dw, c.dh));
        Vec2 px = d.designToPixels().apply({0, 0});
        EXPECT_NEAR(px.x, c.pixelOfOrigin.x, 1e-3);
        EXPECT_NEAR(px.y, c.pixelOfOrigin.y, 1e-3);
        // The round trip must also undo the borders and the flipped y axis, not just the scale.
        Vec2 back = d.pixelToDesign(d.designToPixels().apply({123, 45}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 45, 1e-3);
    }
}

// While an overlay is up it is drawn over the scene and takes every touch and key: a press begun
// on the scene is dropped, the scene's button and layer get nothing, the overlay's button works
// (and may take the overlay away in its callback); then the scene has its input back. The scene
// keeps stepping underneath.
TEST_F(DirectorTest, AnOverlayIsDrawnOnTopAndTakesAllInput) {
    auto menu = oldLayer->add(Menu::create());
    int scenePressed = 0, overlayPressed = 0, sceneTimer = 0;
    auto* sceneItem =
        menu->add(MenuItemImage::create("old.png", "", [&](MenuItem*) { ++scenePressed; }));
    sceneItem->setPosition(100, 100);
    oldLayer->schedule([&](float) { ++sceneTimer; }, 0, "tick");
    env.director().touchBegan(1, {100, 100});

    auto overlay = Scene::create();
    overlay->add(Sprite::create("new.png"));
    auto overlayMenu = overlay->add(Menu::create());
    overlayMenu
        ->add(MenuItemImage::create("new.png", "",
                                    [&](MenuItem*) {
                                        ++overlayPressed;
                                        env.director().setOverlay(nullptr);
                                    }))
        ->setPosition(200, 200);
    env.director().setOverlay(overlay);
    EXPECT_FALSE(sceneItem->isSelected());
    env.director().touchEnded(1, {100, 100});
    env.director().touchBegan(2, {100, 100});
    env.director().touchEnded(2, {100, 100});
    env.director().touchBegan(3, {30, 30});
    env.director().touchEnded(3, {30, 30});
    env.director().keyBack();
    env.frames(3);
    EXPECT_EQ(scenePressed + oldLayer->touches + oldLayer->keys, 0);
    EXPECT_EQ(sceneTimer, 3);
    env.draw();
    EXPECT_EQ(env.backend.drawnNames(),
              (std::vector<std::string>{"old.png", "old.png", "new.png", "new.png"}));

    env.director().touchBegan(4, {200, 200});
    env.director().touchEnded(4, {200, 200});
    EXPECT_EQ(overlayPressed, 1);
    EXPECT_EQ(env.director().overlay(), nullptr);
    env.director().touchBegan(5, {100, 100});
    env.director().touchEnded(5, {100, 100});
    EXPECT_EQ(scenePressed, 1);
}
