// A frame is drawn only when the picture can differ from the last one drawn; a skipped frame must
// never hide a change. Each check compares the last frame drawn with what drawing now gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

// Sixty of these steps make a second, so the frame counts below read as time: 18 frames are 0.3 s,
// 30 are 0.5 s and 48 are 0.8 s.
constexpr float kFrame = 1.0f / 60;

// Compares floats exactly, with no tolerance: an unchanged scene drawn twice goes through the same
// arithmetic, and a tolerance could let a small skipped change pass as no change.
bool sameCall(const enginetest::DrawCall& a, const enginetest::DrawCall& b) {
    const Affine& m = a.toPixels;
    const Affine& n = b.toPixels;
    return a.what == b.what && a.w == b.w && a.h == b.h && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

struct DrawOnChangeTest : ::testing::Test {
    enginetest::TestEngine env{{{"a.png", {20, 10}}, {"b.png", {30, 30}}, {"c.png", {8, 8}}}};
    std::shared_ptr<Scene> scene = Scene::create();
    // The scene tree owns the nodes; these pointers stay good while `scene` is held and they are
    // not removed from it.
    Sprite* sprite = nullptr;
    Label* label = nullptr;
    MenuItemImage* item = nullptr;
    // Kept across calls of frames(), so after a run of skipped frames the comparison is still with
    // the last frame that was drawn.
    std::vector<enginetest::DrawCall> shown;  // what the last frame drawn showed

    // Runs the scene but draws nothing, which is why the tests begin with frames(1): it takes the
    // first draw out of the counts that follow.
    void SetUp() override {
        auto layer = Layer::create();
        sprite = layer->add(Sprite::create("a.png"));
        sprite->setPosition(100, 100);
        label = layer->add(Label::create("hi", "Sans", 12));
        label->setPosition(50, 50);
        auto menu = Menu::create();
        item = menu->add(MenuItemImage::create("b.png", "c.png"));
        item->setPosition(200, 300);
        layer->addChild(menu);
        scene->addChild(layer);
        env.director().runWithScene(scene);
    }

    // Runs `n` shown frames; returns how many were drawn, and checks after each that the last
    // frame drawn shows what drawing now would (unless a slow fade's step is waiting).
    int frames(int n, float dt = kFrame) {
        int drawn = 0;
        for (int i = 0; i < n; ++i) {
            // The fake backend raises this count in beginFrame(), so a changed count after the
            // step means that the frame was drawn.
            const int before = env.backend.frames;
            env.engine->frame(dt, true);
            if (env.backend.frames != before) {
                ++drawn;
                shown = env.backend.calls;
            }
            // While a slow fade's step is held back, the nodes are already ahead of the last drawn
            // frame, so the comparison would fail although nothing is wrong.
            if (env.director().slowChangePending()) continue;
            EXPECT_TRUE(showsCurrentPicture()) << "frame " << i << " of " << n;
        }
        return drawn;
    }

    // Draws the present state without stepping time. The probe is a separate backend, so the check
    // neither raises env.backend.frames nor clears the recorded calls.
    bool showsCurrentPicture() {
        enginetest::FakeRenderBackend probe;
        env.director().drawFrame(probe);
        // Also guards the loop below, which indexes both lists with the same i.
        if (probe.calls.size() != shown.size()) return false;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (!sameCall(probe.calls[i], shown[i])) return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(DrawOnChangeTest, AStillSceneDrawsOnceAndEveryChangeDrawsOneFrame) {
    EXPECT_EQ(frames(1), 1);
    EXPECT_EQ(frames(120), 0);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    Node* added = nullptr;
    // The rows run in order, each on the state the earlier ones left: "shown" undoes "hidden",
    // "child removed" needs the node stored by "child added", and "item released" ends the touch
    // that "item pressed" began.
    const Change changes[] = {
        {"position", [&] { sprite->setPosition(101, 100); }},
        {"scale", [&] { sprite->setScale(2); }},
        {"scale x", [&] { sprite->setScaleX(1.5f); }},
        {"rotation", [&] { sprite->setRotation(30); }},
        {"anchor",
         [&] {
             sprite->setAnchorPoint({0, 0});
         }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"colour",
         [&] {
             sprite->setColor({10, 20, 30});
         }},
        {"picture", [&] { sprite->setTexture("b.png"); }},
        {"text", [&] { label->setString("hello"); }},
        {"font size", [&] { label->setFontSize(20); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"shown", [&] { sprite->setVisible(true); }},
        {"z order", [&] { sprite->setZOrder(5); }},
        {"child added", [&] { added = label->addChild(Sprite::create("c.png")); }},
        {"child removed", [&] { label->removeChild(added); }},
        {"item pressed",
         [&] {
             env.director().touchBegan(1, {200, 300});
         }},
        {"item released",
         [&] {
             env.director().touchCancelled(1, {200, 300});
         }},
        {"item picture", [&] { item->setNormalImage("a.png"); }},
        {"window resized", [&] { env.director().setFrameSize(700, 960); }},
        {"redraw asked", [&] { env.director().redraw(); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_EQ(frames(1), 1) << c.what;
        // A change must not leave the scene marked as changed: after its one frame, half a second
        // passes with no drawing.
        EXPECT_EQ(frames(30), 0) << c.what;
    }
    // One first frame and one for each row: 20 rows give 21.
    EXPECT_EQ(env.engine->frameCounts().drawn, 1u + std::size(changes));
}

TEST_F(DrawOnChangeTest, WhatChangesNothingShownDrawsNothing) {
    frames(1);
    // Never added to the scene, so changing it must not cause a draw.
    auto offStage = Sprite::create("a.png");
    const std::function<void()> noChanges[] = {
        [&] { sprite->setPosition(100, 100); },
        [&] { sprite->setOpacity(255); },
        [&] { sprite->setTexture("a.png"); },
        [&] {
            sprite->setTexture("missing.png");
            // Going from a.png to a missing picture may itself draw a frame, so that frame is run
            // here and its count dropped; only the repeat is under test.
            frames(1);
            sprite->setTexture("missing.png");  // still missing
        },
        [&] { label->setString("hi"); },
        [&] { sprite->setVisible(true); },
        [&] { env.director().setFrameSize(640, 960); },
        [&] {
            offStage->setPosition(5, 5);
            offStage->setOpacity(3);
            offStage->setTexture("b.png");
        },
        [&] {
            env.director().touchBegan(2, {5, 5});
        },  // on nothing
    };
    for (const auto& change : noChanges) {
        change();
        EXPECT_EQ(frames(5), 0);
    }
    // With no action or timer there is nothing to wake for, so the wait is endless.
    EXPECT_EQ(env.engine->secondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(DrawOnChangeTest, ATimerWakesTheSceneOnTimeAndDrawsOnlyWhatItChanged) {
    frames(1);
    int ticks = 0;
    sprite->schedule(
        [&](float) {
            ++ticks;
            if (ticks == 2) sprite->setPosition(sprite->position() + Vec2(1, 0));
        },
        1.0f, "tick");
    EXPECT_NEAR(env.engine->secondsUntilDue(), 1.0, 1e-6);
    EXPECT_EQ(frames(30), 0);
    // The tolerance is wider than above because 30 float steps of 1/60 s have been added up.
    EXPECT_NEAR(env.engine->secondsUntilDue(), 0.5, 1e-4);
    EXPECT_EQ(frames(30), 0);  // the first tick moves nothing
    EXPECT_EQ(ticks, 1);
    // The second tick is due at 2 s, frame 120: 60 frames have run, these 59 stay still, and the
    // next one fires it.
    EXPECT_EQ(frames(59), 0);
    EXPECT_EQ(frames(1), 1);  // the second tick moves the sprite: drawn in the same frame
    EXPECT_EQ(ticks, 2);
    // Woken only when due, with frames as long as the waits: the same firings.
    sprite->unschedule("tick");
    ticks = 0;
    sprite->schedule([&](float) { ++ticks; }, 0.75f, "tick");
    // Each wait is passed back as the length of the next frame, so four frames of about 0.75 s
    // must give four ticks, with none missed through rounding.
    for (int i = 0; i < 4; ++i) frames(1, float(env.engine->secondsUntilDue()));
    EXPECT_EQ(ticks, 4);
}

TEST_F(DrawOnChangeTest, AMovingActionDrawsEveryFrameUntilItEnds) {
    frames(1);
    sprite->runAction(act::moveBy(0.5f, {30, 0}));
    EXPECT_EQ(env.engine->secondsUntilDue(), 0);
    EXPECT_EQ(frames(30), 30);
    EXPECT_EQ(frames(30), 0);
    EXPECT_EQ(env.engine->secondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(DrawOnChangeTest, AFrameAnimationDrawsWhenItsPictureChanges) {
    frames(1);
    sprite->runAction(act::repeatForever(act::animate({"a.png", "b.png", "c.png", "b.png"}, 0.5f)));
    // 0, 0.5, 1.0 and 1.5 s into the run, each picture once.
    EXPECT_EQ(frames(120), 3);  // the first picture is the one already shown
    // The second round starts by going from the last b.png back to a.png, a change the first round
    // did not have, hence four draws instead of three.
    EXPECT_EQ(frames(120), 4);
}

TEST_F(DrawOnChangeTest, ASlowFadeDrawsAtTheSlowRateAndEndsOnItsLastStep) {
    frames(1);
    sprite->runAction(act::fadeTo(0.8f, 0));
    const double slowInterval = 1.0 / Director::kSlowChangesPerSecond;
    int drawn = 0;
    for (int i = 0; i < 48; ++i) {  // 0.8 s
        drawn += frames(1);
        // A step that waits is due within one slow interval, whatever else is going on.
        if (env.director().slowChangePending()) {
            EXPECT_LE(env.engine->secondsUntilDue(), slowInterval + 1e-6);
        }
    }
    // One step either way is allowed for where the steps fall against the frames: a rate of 10 a
    // second would give 8 steps, so 7 to 9 draws.
    EXPECT_GE(drawn, int(0.8 * Director::kSlowChangesPerSecond) - 1);
    EXPECT_LE(drawn, int(0.8 * Director::kSlowChangesPerSecond) + 1);
    // Rounds one slow interval up to whole frames, so a last step still waiting when the fade ends
    // gets drawn before the direct check, which has no exception for waiting steps.
    frames(int(std::ceil(slowInterval / kFrame)));
    EXPECT_TRUE(showsCurrentPicture());
    EXPECT_EQ(sprite->opacity(), 0);
    EXPECT_EQ(env.engine->secondsUntilDue(), std::numeric_limits<double>::infinity());
    // A short fade, and any move beside a slow one, draws every frame.
    sprite->runAction(act::fadeTo(0.3f, 255));
    EXPECT_EQ(frames(18), 18);
    sprite->runAction(act::fadeTo(0.8f, 0));
    label->runAction(act::moveBy(0.8f, {40, 0}));
    // The same 0.8 s fade as before, but the label's move needs all 48 frames, and the fade is
    // drawn along with it.
    EXPECT_EQ(frames(48), 48);
}

TEST_F(DrawOnChangeTest, ASceneFadeDrawsEveryFrameAndTheNewSceneSettles) {
    frames(1);
    auto next = Scene::create();
    next->addChild(Sprite::create("b.png"));
    env.director().replaceSceneWithFade(next, 0.3f);
    EXPECT_EQ(frames(18), 18);
    EXPECT_EQ(frames(30), 0);
}

TEST_F(DrawOnChangeTest, InTheBackgroundNothingIsDrawnOrCounted) {
    frames(1);
    sprite->runAction(act::moveBy(0.5f, {30, 0}));
    env.engine->enterBackground();
    for (int i = 0; i < 30; ++i) env.engine->frame(kFrame, false);
    EXPECT_EQ(env.engine->frameCounts().drawn, 1u);
    // Frames run in the background count as neither drawn nor skipped; the single drawn one is the
    // frame from before.
    EXPECT_EQ(env.engine->frameCounts().skipped, 0u);
    env.engine->enterForeground();
    EXPECT_EQ(frames(1), 1);  // what the window showed meanwhile is drawn anew
}
