#include <gtest/gtest.h>

#include "main/sim/ProgramOptions.h"

namespace tidemew::sim {
namespace {

TEST(ProgramOptions, SimulatorDefaults) {
    OptionsResult r = parseProgramOptions(Program::Simulator, {});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.frameWidth, 640);
    EXPECT_EQ(r.options.frameHeight, 960);
    EXPECT_EQ(r.options.clock, 1767268800);
    EXPECT_EQ(r.options.timeZone, "UTC");
    EXPECT_EQ(r.options.points, 0);
    EXPECT_EQ(r.options.script, "-");
    EXPECT_EQ(r.options.storePath, "");
}

TEST(ProgramOptions, SimulatorTakesEveryOption) {
    OptionsResult r = parseProgramOptions(
        Program::Simulator,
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

TEST(ProgramOptions, WindowProgramTakesReportButNoScript) {
    OptionsResult r = parseProgramOptions(Program::Window, {"--report", "--frame", "320x480"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.report);
    EXPECT_EQ(r.options.frameWidth, 320);
}

TEST(ProgramOptions, HelpAndVersion) {
    EXPECT_TRUE(parseProgramOptions(Program::Simulator, {"--help"}).options.help);
    EXPECT_TRUE(parseProgramOptions(Program::Simulator, {"-h"}).options.help);
    EXPECT_TRUE(parseProgramOptions(Program::Simulator, {"--version"}).options.version);
    EXPECT_EQ(parseProgramOptions(Program::Simulator, {"--help"}).options.script, "-");
}

struct BadArgs {
    Program program;
    std::vector<std::string> args;
    const char* why;
};

TEST(ProgramOptions, RejectsWhatItCannotUse) {
    const BadArgs table[] = {
        {Program::Simulator, {"--frame"}, "needs a value"},
        {Program::Simulator, {"--frame", "640"}, "WxH"},
        {Program::Simulator, {"--frame", "0x960"}, "WxH"},
        {Program::Simulator, {"--frame", "-640x960"}, "WxH"},
        {Program::Simulator, {"--frame", "640x960x2"}, "WxH"},
        {Program::Simulator, {"--frame", "99999x960"}, "WxH"},
        {Program::Simulator, {"--clock", "soon"}, "whole seconds"},
        {Program::Simulator, {"--clock", "-1"}, "from 0 to 1099511627776"},
        {Program::Simulator, {"--clock", "1099511627777"}, "from 0 to 1099511627776"},
        {Program::Simulator, {"--clock", "9223372036854775807"}, "from 0 to 1099511627776"},
        {Program::Simulator, {"--points", "-1"}, "--points"},
        {Program::Simulator, {"--points", "4294967296"}, "--points"},
        {Program::Simulator, {"--store", ""}, "non-empty"},
        {Program::Simulator, {"--language", "de"}, "--language expects en or ja, got 'de'"},
        {Program::Simulator, {"--language"}, "needs a value"},
        {Program::Simulator, {"a.sim", "b.sim"}, "unexpected argument 'b.sim'"},
        {Program::Simulator, {"--report"}, "unexpected argument"},
        {Program::Simulator, {"--bogus"}, "unexpected argument"},
        {Program::Window, {"--clock", "5"}, "unexpected argument"},
        {Program::Window, {"script.sim"}, "unexpected argument"},
        {Program::Simulator, {"--export-save", "s.json"}, "unexpected argument"},
    };
    for (const BadArgs& c : table) {
        OptionsResult r = parseProgramOptions(c.program, c.args);
        EXPECT_FALSE(r.ok) << c.args.at(0);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.args.at(0) << " -> " << r.error;
    }
}

}  // namespace
}  // namespace tidemew::sim
