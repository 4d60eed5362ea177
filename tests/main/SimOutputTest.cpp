/*
 * Checks the text format of the simulator's output, one "name: text" line for each report, first
 * from SimOutput itself and then through the observer that turns engine events into such lines.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "main/sim/SimObserver.h"
#include "main/sim/SimOutput.h"

namespace tidemew::sim {
namespace {

TEST(SimOutput, WritesLineBreaksAsBackslashNAndNothingElseEscaped) {
    std::ostringstream s;
    SimOutput out(s);
    // The real line break becomes a backslash and an n. The backslash, tab and bar already in the
    // text pass through unchanged.
    out.line("dialog", "标题 | 第一行\n第二行\\n\t|");
    out.line("command", "");
    EXPECT_EQ(s.str(), "dialog: 标题 | 第一行\\n第二行\\n\t|\ncommand: \n");
}

TEST(SimObserver, PrefixesEveryEngineReport) {
    std::ostringstream s;
    SimOutput out(s);
    SimObserver obs(out);
    obs.onLog("A部分");
    obs.onMissing("x.png");
    obs.onSceneRunning("Index");
    obs.onMusic("play sound/bgm_top.mp3 loop");
    obs.onEffect("sound/se_click.mp3");
    obs.onEffects("volume 0.5");
    EXPECT_EQ(s.str(),
              "log: A部分\nmissing: x.png\nscene: Index\nmusic: play sound/bgm_top.mp3 loop\n"
              "effect: sound/se_click.mp3\neffects: volume 0.5\n");
}

}  // namespace
}  // namespace tidemew::sim
