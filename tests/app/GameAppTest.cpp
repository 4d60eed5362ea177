/*
 * Tests the application through its native entry points and its own methods, on the engine the
 * fixture builds for each test. Each test calls nativeInit and then checks the shared GameApp, the
 * director, the save or the recorder's commands and logs. Time moves only as a test says: frames
 * pass in runFrames, and the clock is set by hand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameApp.h"
#include "app/NativeEntry.h"
#include "data/CsvTable.h"
#include "data/Embedded.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Host.h"
#include "engine/Observer.h"
#include "save/SaveKeys.h"

namespace tidemew {
namespace {

// Makes the recorder both the host and the observer, so one object gathers the commands sent and
// the lines logged. The fixture's SetUp calls configure before it builds the engine, so what
// launch sends is recorded too.
class GameAppTest : public AppFixture {
  protected:
    void configure(eng::EngineConfig& config) override {
        config.host = &recorder_;
        config.observer = &recorder_;
    }
    // Runs frames of 1/60 s so that a fade in progress completes.
    void runFrames(int n) {
        // 10 frames make 1/6 s and 90 make 1.5 s.
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60, false);
    }
};

TEST_F(GameAppTest, LaunchSendsTheStartCommandsAndLoadsTheTables) {
    nativeInit(640, 960);
    GameApp* app = GameApp::sharedScene();
    ASSERT_NE(app, nullptr);
    // An ASSERT, since the lines below index the list and must not run on a shorter one.
    ASSERT_GE(recorder_.commands.size(), 3u);
    // 640 x 960 is twice the design size of 320 x 480, hence the scale of 2 here and in the
    // content scale factor below.
    EXPECT_EQ(recorder_.commands[0], "glScale@2.000000");
    EXPECT_EQ(recorder_.commands[1], "initAd");
    EXPECT_EQ(recorder_.commands[2], "getPoint");
    ASSERT_FALSE(recorder_.logs.empty());
    EXPECT_EQ(recorder_.logs[0], "A部分");
    EXPECT_EQ(eng::director().designSize().width, 320);
    EXPECT_EQ(eng::director().designSize().height, 480);
    EXPECT_FLOAT_EQ(eng::director().contentScaleFactor(), 2.0f);
    EXPECT_EQ(eng::resources().searchPaths(), std::vector<std::string>{"ipad"});
    EXPECT_DOUBLE_EQ(eng::director().animationInterval(), 1.0 / 60);
    EXPECT_EQ(app->fishTable.size(), 42u);
    EXPECT_EQ(app->esaTable.size(), 10u);
    EXPECT_EQ(app->saoTable.size(), 10u);
    EXPECT_EQ(app->specialTable.size(), 9u);
    EXPECT_NE(eng::director().runningScene(), nullptr);
    // Still 0, although "getPoint" was sent: no nativeGetPoint call has brought a number yet.
    EXPECT_EQ(app->pointNum.load(), 0);
}

TEST_F(GameAppTest, ScriptSetFollowsScriptNumber) {
    struct Case {
        int32_t scriptNumber;
        const char* log;
        const char* firstScript;
    };
    // 7 stands for a number that is neither 0 nor 1; it falls back to the first set.
    const Case cases[] = {{0, "A部分", "script_a_1.csv"},
                          {1, "B环节", "script_b_1.csv"},
                          {7, "A部分", "script_a_1.csv"}};
    nativeInit(320, 480);
    GameApp& app = *GameApp::sharedScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scriptNumber);
        save::setScriptNumber(c.scriptNumber);
        // Launch has logged its own line already; cleared so that exactly one line per setScript
        // call can be expected.
        recorder_.logs.clear();
        app.setScript();
        EXPECT_EQ(recorder_.logs, std::vector<std::string>{c.log});
        // The expected rows are parsed from the embedded file itself, so the test holds when the
        // script's text changes.
        CsvTable expected = parseCsv(std::string(data::embeddedFile(c.firstScript)));
        EXPECT_EQ(app.scriptTables[0].rows, expected.rows);
    }
}

TEST_F(GameAppTest, NativeEntries) {
    EXPECT_EQ(nativeLibraryLoad(nullptr), 0x00010004);
    nativeGetPoint(5);  // before the application exists: ignored
    nativeInit(320, 480);
    GameApp* app = GameApp::sharedScene();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(eng::resources().searchPaths(), std::vector<std::string>{"iphone"});
    nativeGetPoint(17);
    EXPECT_EQ(app->pointNum.load(), 17);
    // Counted after the first launch, so that a second set of start commands would show.
    size_t sent = recorder_.commands.size();
    nativeInit(320, 480);  // a re-created rendering context rebuilds nothing
    EXPECT_EQ(GameApp::sharedScene(), app);
    EXPECT_EQ(recorder_.commands.size(), sent);
    nativeShutdown();
    EXPECT_EQ(GameApp::sharedScene(), nullptr);
    // After the shutdown the call must again do nothing; the test passes if it returns. The
    // fixture's TearDown then calls nativeShutdown a second time.
    nativeGetPoint(3);
}

TEST_F(GameAppTest, BackgroundRecordsThePauseTimeOnlyFromTheFishingScene) {
    nativeInit(640, 960);
    runFrames(10);
    GameApp& app = *GameApp::sharedScene();
    struct Case {
        int32_t fishingShown;
        int64_t pauseTime;
    };
    // 7 is the value stored beforehand: it must survive when the fishing scene is not shown, and
    // give way to the clock's time when it is.
    const Case cases[] = {{0, 7}, {1, 1767270000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fishingShown);
        // Written again for each case, so that no case sees the time an earlier one recorded.
        save::setInt(save::key::localPauseTimeNum(), 7);
        clock_.set(1767270000);
        app.fishingShown = c.fishingShown;
        app.onBackground();
        EXPECT_FALSE(eng::director().isAnimating());
        EXPECT_EQ(save::localPauseTimeNum(), c.pauseTime);
        EXPECT_EQ(recorder_.commands.back(), "iconAd@0");
        // Keeps onForeground from rebuilding the scene, so that the cases do not start a fade; the
        // game still resumes for the next one.
        app.resumeSuppressed = 1;
        app.onForeground();
    }
}

TEST_F(GameAppTest, ForegroundRebuildsTheFishingSceneUnlessSuppressed) {
    nativeInit(640, 960);
    runFrames(10);
    GameApp& app = *GameApp::sharedScene();
    struct Case {
        int32_t resumeSuppressed;
        bool rebuilt;
    };
    // The suppressed case must keep the very same scene; the other must start a fade to a new one.
    const Case cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resumeSuppressed);
        // Used only for comparing addresses, as the scene may be destroyed once it is replaced.
        eng::Scene* before = eng::director().runningScene();
        app.onBackground();
        app.resumeSuppressed = c.resumeSuppressed;
        app.onForeground();
        // Holds in both cases: suppressing the rebuild does not keep the animation stopped.
        EXPECT_TRUE(eng::director().isAnimating());
        EXPECT_EQ(eng::director().isInTransition(), c.rebuilt);
        // 90 frames last 1.5 s, longer than the fade, so the scene compared below is the final one
        // and not the transition.
        runFrames(90);  // the 1.0 s fade ends
        EXPECT_EQ(eng::director().runningScene() != before, c.rebuilt);
    }
}

}  // namespace
}  // namespace tidemew
