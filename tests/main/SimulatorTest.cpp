/*
 * Feeds short command scripts to a Simulator and checks the exit status, the text it printed and,
 * in places, the game state left behind. The Simulator is built from options that point it at
 * temporary stores; run() then plays the script from a string stream. Simulators built in the same
 * test reuse the same store paths, so what one run saved is what the next one finds, and several
 * tests rely on that order. An exit status of 0 means the script ran to its end, 2 that it stopped
 * at a script error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "engine/Director.h"
#include "main/sim/Simulator.h"
#include "main/sim/TempStores.h"

namespace tidemew::sim {
namespace {

// gtest builds a new fixture for each test, so stores and output start empty every time.
// Process-wide state, such as the lrand48 generator and the environment, does carry over from test
// to test.
class SimulatorTest : public ::testing::Test {
  protected:
    ProgramOptions options() {
        ProgramOptions o;
        o.storePath = temp_.path("store.sqlite3");
        o.hostStorePath = temp_.path("host.sqlite3");
        o.resources = TIDEMEW_TEST_RESOURCES;
        return o;
    }
    // seed48 sets the whole 48-bit state and puts the default multiplier and addend back, so the
    // draws that follow are the same each time.
    static void resetRandom() {
        unsigned short zeros[3] = {0, 0, 0};
        seed48(zeros);
    }
    TempStores temp_;
    // Collects the output of every Simulator in a test; a loop that looks for a line clears it
    // first, or an earlier pass could supply the match.
    std::ostringstream out_;
};

// A host store that exists keeps its balance from run to run; --points sets one.
TEST_F(SimulatorTest, AnExistingHostStoreKeepsItsBalanceUnlessPointsAreGiven) {
    // The order matters: the second run gives no points and must find the 7 the first one stored,
    // then the third replaces it with 3.
    const struct {
        bool given;
        int32_t points;
        int32_t expected;
    } runs[] = {{true, 7, 7}, {false, 0, 7}, {true, 3, 3}};
    for (const auto& run : runs) {
        ProgramOptions o = options();
        o.points = run.points;
        o.pointsGiven = run.given;
        Simulator sim(o, out_);
        // 0.01 s rounds to one frame, which is needed because the balance reaches the game at the
        // next frame.
        std::istringstream script("wait 0.01\n");
        ASSERT_EQ(sim.run(script), 0);
        EXPECT_EQ(app().pointNum.load(), run.expected) << (run.given ? "given" : "not given");
    }
}

TEST_F(SimulatorTest, TheBalanceArrivesAtTheNextFrameNotInsideTheCall) {
    ProgramOptions o = options();
    o.points = 7;
    o.pointsGiven = true;
    {
        Simulator sim(o, out_);
        std::istringstream script("");  // launch only: "getPoint" sent, no frame yet
        ASSERT_EQ(sim.run(script), 0);
        // The host already holds 7 here, so a 0 shows that the answer was not delivered during the
        // launch itself.
        EXPECT_EQ(app().pointNum.load(), 0);
    }
    {
        Simulator sim(o, out_);
        std::istringstream script("wait 0.01\n");  // exactly one frame
        ASSERT_EQ(sim.run(script), 0);
        EXPECT_EQ(app().pointNum.load(), 7);
    }
}

// The frames a window would draw: a still screen none once settled, a press at once, the pier's
// backdrop only while it fades. The counts go from one `dump frames` to the next.
TEST_F(SimulatorTest, DumpFramesCountsWhatAWindowWouldDrawSinceTheLastDump) {
    Simulator sim(options(), out_);
    std::istringstream script(
        "store firstHowto 1\n"
        "wait 3\ndump frames\n"
        // The backdrop fades for 1.6 s of every 3.2 s, drawn at the slow rate then.
        "wait 3.2\ndump frames\n"
        "press common_btn_global_5_off_ja.png\ndump frames\n"
        "wait 3\ndump frames\n"
        "wait 5\ndump frames\n"
        "tap 160 240\ndump frames\n"
        "press common_btn_global_1_off_ja.png\ndump frames\n");
    ASSERT_EQ(sim.run(script), 0) << out_.str();
    std::vector<std::pair<int, int>> counts;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) {
        int drawn = -1, skipped = -1;
        // Other output lines fail the pattern and are passed over; a result of 2 means both
        // numbers were read.
        if (std::sscanf(line.c_str(), "dump: frames drawn=%d skipped=%d", &drawn, &skipped) == 2)
            counts.emplace_back(drawn, skipped);
    }
    // One pair for each of the seven dumps. Stopping here on a mismatch keeps the indexes below in
    // range.
    ASSERT_EQ(counts.size(), 7u) << out_.str();
    for (const auto& [drawn, skipped] : counts) EXPECT_GT(drawn + skipped, 0);
    const int fadeFrames = int(1.6 * eng::Director::kSlowChangesPerSecond);
    // The wait spans one whole 3.2 s cycle, so it holds 1.6 s of fading wherever in the cycle it
    // starts. The margin of 2 allows for rounding at the edges.
    EXPECT_NEAR(counts[1].first, fadeFrames, 2) << "the idle pier over one backdrop cycle";
    EXPECT_EQ(counts[2].first, 2) << "the tab pressed, then the settings screen fading in";
    // 5 s at 60 frames a second gives 300, all skipped. The 3 s wait before it lets the screen
    // settle, so its own count is not pinned down.
    EXPECT_EQ(counts[4], std::make_pair(0, 300)) << "the settled settings screen";
    EXPECT_EQ(counts[5].first, 0) << "a tap on nothing";
    EXPECT_EQ(counts[6].first, 2) << "a tab pressed and released";
}

// `dump touch` on the settings: how far each button's touch area reaches from its centre and
// what ends it (its widened area, a neighbour's, a picture drawn over it).
TEST_F(SimulatorTest, DumpTouchReportsHowFarEachButtonTakesTouches) {
    Simulator sim(options(), out_);
    std::istringstream script(
        "store firstHowto 1\nwait 3\npress common_btn_global_5_off_ja.png\nwait 2\ndump touch\n");
    ASSERT_EQ(sim.run(script), 0) << out_.str();
    const std::string out = out_.str();
    // Distances run from the button's centre: a 64x28 button reaches 32 sideways, and 20 up and
    // down as half of the widened 40. In the second line, half the height is 16 and half of the 6
    // gap is 3, which gives the 19.
    for (const char* line : {
             // 28 high, widened to 40
             "dump: touch setting_btn_on_off.png 1 at=(73,322) size=64x28 left=32,end "
             "right=32,end down=20,end up=20,end\n",
             // rows 6 apart: the nearer picture takes the gap
             "dump: touch setting_btn_chara_off_ja.png 1 at=(92,234) size=128x32 left=64,end "
             "right=64,end down=18.75,item up=19,item\n",
             "dump: touch setting_btn_facebook_off.png 1 at=(234,154) size=34x34 left=18.25,item "
             "right=18.5,item down=20,end up=20,end\n",
             // a badge drawn after it sits over the top of its area
             "dump: touch setting_btn_language_off_ja.png 1 at=(78,154) size=120x34 left=60,end "
             "right=60,end down=20,end up=17,cover\n",
         }) {
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    }
}

TEST_F(SimulatorTest, RestartPutsTheRandomGeneratorBackToItsStartState) {
    resetRandom();
    {
        Simulator fresh(options(), out_);
        std::istringstream script("");
        ASSERT_EQ(fresh.run(script), 0);
    }
    // The first draw after a launch from the zero state, whatever number of draws the launch
    // itself used up.
    long afterFreshLaunch = lrand48();

    lrand48();  // the state a long-running process has moved on to
    lrand48();
    Simulator restarted(options(), out_);
    // The restart comes last so that no frame runs between the relaunch and the draw compared
    // below.
    std::istringstream script("wait 0.5\nrestart\n");
    ASSERT_EQ(restarted.run(script), 0);
    EXPECT_EQ(lrand48(), afterFreshLaunch);
}

TEST_F(SimulatorTest, AStopAtAnErrorKeepsTheCommandsBeforeIt) {
    Simulator sim(options(), out_);
    std::istringstream script("store coinNum 5\ndump store\nwait x\ndump store\n");
    EXPECT_EQ(sim.run(script), 2);
    const std::string text = out_.str();
    EXPECT_NE(text.find("dump: coinNum=5\n"), std::string::npos);
    // The first and last match being the same place means the line was printed once, so the dump
    // after the faulty command did not run.
    EXPECT_EQ(text.find("dump: coinNum=5\n"), text.rfind("dump: coinNum=5\n"));
    EXPECT_NE(text.find("error: line 3: wait: S must be a decimal number, got 'x'\n"),
              std::string::npos);
}

// At the edges of the simulator's limits every sum stays inside 64 bits (the sanitizer build
// runs this too) and a timer still runs its course; beyond them the command is a script error.
TEST_F(SimulatorTest, ClocksAtTheLimitsRunAndClocksBeyondThemAreScriptErrors) {
    std::string timer =
        "store firstHowto 1\nwait 2.5\npress index_btn_fish_off_ja.png\nwait 0.5\n"
        "press index_btn_timer_2_off.png\npress common_btn_ok_off.png\n";
    std::string manyMoves;
    for (int i = 0; i < 10000; ++i) manyMoves += "advance 1000000000\n";
    struct Case {
        const char* what;
        int64_t clock;
        std::string script;
        int exit;
        const char* expected;  // a line of the output
    };
    // The first case starts 1000 s below the limit and uses about 764 s of it, so its away command
    // is still accepted. The second crosses 2^32 some 300 s in, while the 700 s wait is running.
    const Case cases[] = {
        {"a timer near the last clock", (int64_t{1} << 40) - 1000,
         timer + "wait 700\naway 60\nrestart\nwait 1\ndump store\n", 0, "dump: timerTimeNew=0"},
        {"a timer from just before 2106 on", (int64_t{1} << 32) - 300,
         timer + "wait 700\ndump store\n", 0, "dump: timerTimeNew=0"},
        {"a week away at the last clock", int64_t{1} << 40,
         "background\nwait 604800\nforeground\nwait 1\ndump store\n", 0,
         "dump: hartCharaCopyFlg=1"},
        {"10000 moves of 10^9 s", 0, manyMoves, 2,
         "error: line 1100: advance: the clock would reach 1100000000000, outside 0 to "
         "1099511627776"},
        {"a move below 0", 5, "advance -6\n", 2,
         "error: line 1: advance: the clock would reach -1"},
        {"away past the last clock", int64_t{1} << 40, "away 1\n", 2,
         "error: line 1: away: the clock would reach 1099511627777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out_.str("");
        ProgramOptions o = options();
        o.clock = c.clock;
        Simulator sim(o, out_);
        std::istringstream script(c.script);
        EXPECT_EQ(sim.run(script), c.exit);
        EXPECT_NE(out_.str().find(c.expected), std::string::npos)
            << out_.str().substr(out_.str().size() > 600 ? out_.str().size() - 600 : 0);
        // Every case uses the same two paths, so without this a timer saved by one case would
        // still be there for the next.
        std::filesystem::remove(o.storePath);
        std::filesystem::remove(o.hostStorePath);
    }
}

TEST_F(SimulatorTest, AScreenshotThatCannotBeWrittenIsAScriptError) {
    // On Linux /dev/full opens normally but fails when data is written, while the missing folder
    // already fails at opening, so both ways of failing are covered.
    for (const char* file : {"/dev/full", "/nonexistent-folder/shot.png"}) {
        SCOPED_TRACE(file);
        out_.str("");
        Simulator sim(options(), out_);
        std::istringstream script(std::string("wait 0.1\nscreenshot ") + file + "\nwait 1\n");
        EXPECT_EQ(sim.run(script), 2);
        EXPECT_NE(out_.str().find(std::string("error: line 2: screenshot: cannot write ") + file),
                  std::string::npos)
            << out_.str();
    }
}

TEST_F(SimulatorTest, ASavedWallpaperStaysBesideTheHostStoreNotInTheUsersPictures) {
    namespace fs = std::filesystem;
    fs::path home = fs::path(temp_.path("home"));
    fs::create_directories(home);
    const char* oldHome = std::getenv("HOME");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    // With this set, a lookup of the pictures folder could bypass the temporary HOME and the last
    // check would prove nothing.
    unsetenv("XDG_PICTURES_DIR");
    {
        Simulator sim(options(), out_);
        std::istringstream script(
            "store firstHowto 1\nwait 2.5\npress common_btn_global_5_off_ja.png\nwait 1\n"
            "press setting_btn_wallpaper_off_ja.png\nwait 1\n"
            "press common_btn_wallpaper_character_off.png\n");
        // EXPECT rather than ASSERT, since an early return would skip putting HOME back.
        EXPECT_EQ(sim.run(script), 0);
    }
    if (oldHome) setenv("HOME", keptHome.c_str(), 1);
    EXPECT_NE(out_.str().find("command: savePhoto@image_file_1.png\n"), std::string::npos);
    // The host store lies directly in the temporary folder, so a pictures folder there is the one
    // beside it.
    EXPECT_TRUE(fs::exists(fs::path(temp_.path("pictures")) / "image_file_1.png"));
    EXPECT_FALSE(fs::exists(home / "Pictures"));
}

}  // namespace
}  // namespace tidemew::sim
