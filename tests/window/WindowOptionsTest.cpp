/*
 * Checks the command line parser and the help text of the window program. parseWindowOptions takes
 * the arguments without a program name and returns ok, error and options together, so the good
 * cases read options and the bad ones compare the whole error message. The help is checked in both
 * languages, with the English text as the measure for the number of lines in the other. No window
 * or store is opened, so the paths are plain strings here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "main/window/WindowOptions.h"

namespace {

using tidemew::window::parseWindowOptions;

TEST(WindowOptionsTest, EveryOptionIsTaken) {
    // --report takes no value, so the --language after it must still be read as an option and not
    // swallowed as its argument.
    auto r = parseWindowOptions({"--window", "900x700", "--store", "/tmp/s.sqlite3", "--host-store",
                                 "/tmp/h.sqlite3", "--resources", "/tmp/pack", "--report",
                                 "--language", "en"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.windowWidth, 900);
    EXPECT_EQ(r.options.windowHeight, 700);
    EXPECT_EQ(r.options.storePath, "/tmp/s.sqlite3");
    EXPECT_EQ(r.options.hostStorePath, "/tmp/h.sqlite3");
    EXPECT_EQ(r.options.resources, "/tmp/pack");
    EXPECT_TRUE(r.options.report);
    EXPECT_EQ(r.options.language, "en");
}

TEST(WindowOptionsTest, SaveHelpAndVersionOptions) {
    auto out = parseWindowOptions({"--export-save", "/tmp/saves/"});
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.options.exportSave, "/tmp/saves/");
    // --store may go with --import-save; the refusal to combine, tested further down, concerns
    // --import-save, --export-save and --report.
    auto in = parseWindowOptions({"--store", "s.sqlite3", "--import-save", "t.json"});
    ASSERT_TRUE(in.ok) << in.error;
    EXPECT_EQ(in.options.importSave, "t.json");
    EXPECT_TRUE(parseWindowOptions({"--help"}).options.help);
    EXPECT_TRUE(parseWindowOptions({"--frame-stats"}).options.frameStats);
    EXPECT_TRUE(parseWindowOptions({"--version"}).options.version);
}

TEST(WindowOptionsTest, DefaultsFitTheScreen) {
    auto r = parseWindowOptions({});
    ASSERT_TRUE(r.ok);
    // 0 means that no size was given. It cannot be confused with a request, since a zero such as
    // "0x960" is refused.
    EXPECT_EQ(r.options.windowWidth, 0);
    EXPECT_EQ(r.options.windowHeight, 0);
    EXPECT_FALSE(r.options.report);
}

TEST(WindowOptionsTest, BadCommandLinesSayWhatIsWrong) {
    // Messages are compared in full, so rewording one in the parser means changing it here. A
    // missing value and an empty one have different messages. 99999999999 does not fit a 32-bit
    // int and must be refused, not wrapped, and "640x960x2" shows that text after the height is
    // not ignored. "--frame" is the start of --frame-stats, yet options are not matched by a
    // shortened name.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--window"}, "--window needs a value"},
        {{"--window", "640"}, "--window expects WxH (e.g. 640x960), got '640'"},
        {{"--window", "0x960"}, "--window expects WxH (e.g. 640x960), got '0x960'"},
        {{"--window", "640x-1"}, "--window expects WxH (e.g. 640x960), got '640x-1'"},
        {{"--window", "16385x100"}, "--window expects WxH (e.g. 640x960), got '16385x100'"},
        {{"--window", "99999999999x1"}, "--window expects WxH (e.g. 640x960), got '99999999999x1'"},
        {{"--window", "640x960x2"}, "--window expects WxH (e.g. 640x960), got '640x960x2'"},
        {{"--store", ""}, "--store needs a non-empty value"},
        {{"--language", "fr"}, "--language expects en or ja, got 'fr'"},
        {{"--language", "EN"}, "--language expects en or ja, got 'EN'"},
        {{"--language"}, "--language needs a value"},
        {{"--frame", "640x960"}, "unexpected argument '--frame'"},
        {{"game.sim"}, "unexpected argument 'game.sim'"},
        {{"--export-save"}, "--export-save needs a value"},
        {{"--import-save", ""}, "--import-save needs a non-empty value"},
        {{"--report", "--import-save", "s.json"},
         "choose one of --report, --export-save and --import-save"},
        {{"--export-save", "a.json", "--import-save", "b.json"},
         "choose one of --report, --export-save and --import-save"},
    };
    for (const auto& c : cases) {
        auto r = parseWindowOptions(c.args);
        EXPECT_FALSE(r.ok) << c.error;
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(WindowOptionsTest, UsageNamesEveryOptionWithItsMeaning) {
    std::string usage = tidemew::window::windowUsage();
    // rfind with position 0 can match only at the very start, so the result is 0 for a text that
    // begins this way and npos for any other.
    EXPECT_EQ(usage.rfind("usage: tidemew [--window WxH] [--store PATH] [--host-store PATH] "
                          "[--resources DIR] [--language en|ja] [--report] [--export-save FILE] "
                          "[--import-save FILE] [--frame-stats] [--help] [--version]\n",
                          0),
              0u)
        << usage;
    // The newline and two spaces pick the option's own line in the list, as the usage line also
    // contains "--window WxH".
    EXPECT_NE(usage.find("\n  --window WxH        opens the window at this size"),
              std::string::npos)
        << usage;
    // The Chinese help has the same lines, each with its meaning in Chinese.
    const std::string chinese = tidemew::window::windowUsage("ja");
    EXPECT_EQ(chinese.rfind("用法：tidemew [--window WxH]", 0), 0u) << chinese;
    // Equal counts catch an option line added to or dropped from just one of the two languages.
    EXPECT_EQ(std::count(chinese.begin(), chinese.end(), '\n'),
              std::count(usage.begin(), usage.end(), '\n'));
    EXPECT_NE(chinese.find("\n  --language en|ja    用英文（en）或中文（ja）玩"), std::string::npos)
        << chinese;
    // Starts at the first newline, so the usage line itself is not examined. Every later line is,
    // blank ones included: a blank line, or a newline at the very end, gives an empty string and
    // fails. For the last line the inner find returns npos, and substr cuts the resulting huge
    // count to what remains.
    for (size_t at = chinese.find('\n'); at != std::string::npos; at = chinese.find('\n', at + 1)) {
        const std::string line = chinese.substr(at + 1, chinese.find('\n', at + 1) - at - 1);
        // The lead byte of a CJK ideograph in UTF-8.
        const bool hasChinese = std::any_of(line.begin(), line.end(), [](char c) {
            // Where char is signed, 0xE4 reads as -28 and would never reach the lower bound
            // without this cast.
            const auto b = static_cast<unsigned char>(c);
            // Continuation bytes lie in 80 to BF, so they cannot match by accident. Full-width
            // punctuation such as '（' begins with EF, so a line with only that does not count as
            // translated.
            return b >= 0xE4 && b <= 0xE9;
        });
        EXPECT_TRUE(hasChinese) << line;
    }
}

}  // namespace
