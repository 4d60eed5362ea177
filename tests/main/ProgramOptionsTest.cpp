/*
 * Checks the command line of the simulator: the defaults, each option's place in the result, and
 * the message for input it refuses. Every test hands a list of arguments to parseProgramOptions()
 * and reads either the options or the error from what comes back.
 */
#include <gtest/gtest.h>

#include "main/sim/ProgramOptions.h"

namespace tidemew::sim {
namespace {

TEST(ProgramOptions, SimulatorDefaults) {
    OptionsResult r = parseProgramOptions({});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.frameWidth, 640);
    EXPECT_EQ(r.options.frameHeight, 960);
    EXPECT_EQ(r.options.clock, 1767268800);
    EXPECT_EQ(r.options.timeZone, "UTC");
    EXPECT_EQ(r.options.points, 0);
    EXPECT_EQ(r.options.script, "-");
    // With no store named the path stays empty.
    EXPECT_EQ(r.options.storePath, "");
}

TEST(ProgramOptions, SimulatorTakesEveryOption) {
    OptionsResult r = parseProgramOptions(
        {"--frame", "480x854", "--store", "s.db", "--host-store", "h.db", "--clock", "7", "--tz",
         "Asia/Tokyo", "--points", "3", "--resources", "/r", "--language", "en", "case.sim"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.frameWidth, 480);
    EXPECT_EQ(r.options.frameHeight, 854);
    EXPECT_EQ(r.options.storePath, "s.db");
    EXPECT_EQ(r.options.hostStorePath, "h.db");
    EXPECT_EQ(r.options.clock, 7);
    EXPECT_EQ(r.options.timeZone, "Asia/Tokyo");
    EXPECT_EQ(r.options.points, 3);
    EXPECT_EQ(r.options.resources, "/r");
    EXPECT_EQ(r.options.script, "case.sim");
    EXPECT_EQ(r.options.language, "en");
}

TEST(ProgramOptions, HelpAndVersion) {
    EXPECT_TRUE(parseProgramOptions({"--help"}).options.help);
    EXPECT_TRUE(parseProgramOptions({"-h"}).options.help);
    EXPECT_TRUE(parseProgramOptions({"--version"}).options.version);
    // Asking for help leaves the script at its default, "-".
    EXPECT_EQ(parseProgramOptions({"--help"}).options.script, "-");
}

// Arguments to be refused, with a part of the message that must say why.
struct BadArgs {
    std::vector<std::string> args;
    const char* why;
};

TEST(ProgramOptions, RejectsWhatItCannotUse) {
    // Several rows sit just past a limit: 1099511627777 is one more than the largest clock, 2 to
    // the power 40. The points value 4294967296 is 2 to the power 32 and would become 0 if cut to
    // 32 bits, so the range has to be tested before the number is narrowed.
    const BadArgs table[] = {
        {{"--frame"}, "needs a value"},
        {{"--frame", "640"}, "WxH"},
        {{"--frame", "0x960"}, "WxH"},
        {{"--frame", "-640x960"}, "WxH"},
        {{"--frame", "640x960x2"}, "WxH"},
        {{"--frame", "99999x960"}, "WxH"},
        {{"--clock", "soon"}, "whole seconds"},
        {{"--clock", "-1"}, "from 0 to 1099511627776"},
        {{"--clock", "1099511627777"}, "from 0 to 1099511627776"},
        {{"--clock", "9223372036854775807"}, "from 0 to 1099511627776"},
        {{"--points", "-1"}, "--points"},
        {{"--points", "4294967296"}, "--points"},
        {{"--store", ""}, "non-empty"},
        {{"--language", "de"}, "--language expects en or ja, got 'de'"},
        {{"--language"}, "needs a value"},
        {{"a.sim", "b.sim"}, "unexpected argument 'b.sim'"},
        {{"--report"}, "unexpected argument"},
        {{"--bogus"}, "unexpected argument"},
        {{"--export-save", "s.json"}, "unexpected argument"},
    };
    for (const BadArgs& c : table) {
        OptionsResult r = parseProgramOptions(c.args);
        // The first argument names the row in a failure, so every row needs at least one.
        EXPECT_FALSE(r.ok) << c.args.at(0);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.args.at(0) << " -> " << r.error;
    }
}

}  // namespace
}  // namespace tidemew::sim
