/*
 * Checks the language of the simulator's scripts in two layers. parseLine() turns one line and its
 * number into a command, a skip or an error, which two tables of good and bad lines pin down.
 * ScriptReader takes a whole stream, counts its lines and hands out one command after another. The
 * tables give each line as a case of its own, so a failure names the line that caused it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "main/sim/Script.h"

namespace tidemew::sim {
namespace {

using K = CommandKind;

// A line and what every field of its command must hold. Fields a command does not use are expected
// at zero or empty, so a value that strays into the wrong field is noticed.
struct GoodLine {
    const char* line;
    K kind;
    std::vector<double> numbers;  // seconds, or x1 y1 [x2 y2]
    int64_t integer;
    // The number at the end of a swipe or press. Left out, it is 10 for a swipe and 1 for a press;
    // for the other commands it stays 0.
    int count;
    const char* key;
    const char* text;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseIntoTheirFields) {
    const GoodLine& c = GetParam();
    ParsedLine p = parseLine(c.line, 7);
    ASSERT_EQ(p.result, LineResult::Command) << c.line << " -> " << p.error;
    const Command& cmd = p.command;
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    // The number passed in is carried along unchanged.
    EXPECT_EQ(cmd.line, 7);
    // The decimal fields are compared only for the kinds that use them, because the other rows
    // have an empty list and at() would throw on it.
    if (c.kind == K::Wait) {
        EXPECT_DOUBLE_EQ(cmd.seconds, c.numbers.at(0)) << c.line;
    }
    if (c.kind == K::Tap || c.kind == K::Swipe) {
        EXPECT_DOUBLE_EQ(cmd.x1, c.numbers.at(0)) << c.line;
        EXPECT_DOUBLE_EQ(cmd.y1, c.numbers.at(1)) << c.line;
    }
    if (c.kind == K::Swipe) {
        EXPECT_DOUBLE_EQ(cmd.x2, c.numbers.at(2)) << c.line;
        EXPECT_DOUBLE_EQ(cmd.y2, c.numbers.at(3)) << c.line;
    }
    EXPECT_EQ(cmd.integer, c.integer) << c.line;
    EXPECT_EQ(cmd.count, c.count) << c.line;
    EXPECT_EQ(cmd.key, c.key) << c.line;
    EXPECT_EQ(cmd.text, c.text) << c.line;
}

// Besides one row or more for each command, the rows fix what is tolerated: blanks and tabs around
// the words, a carriage return at the end, a number without a leading zero. They also fix edges: a
// swipe may have a count of 0, and a stored number may be as low as -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodLines,
    ::testing::Values(
        GoodLine{"wait 2.5", K::Wait, {2.5}, 0, 0, "", ""},
        GoodLine{"wait 0", K::Wait, {0}, 0, 0, "", ""},
        GoodLine{"wait .5", K::Wait, {0.5}, 0, 0, "", ""},
        GoodLine{"  wait\t3  ", K::Wait, {3}, 0, 0, "", ""},
        GoodLine{"wait 1\r", K::Wait, {1}, 0, 0, "", ""},
        GoodLine{"tap 160 357.5", K::Tap, {160, 357.5}, 0, 0, "", ""},
        GoodLine{"tap -4 0.25", K::Tap, {-4, 0.25}, 0, 0, "", ""},
        GoodLine{"swipe 1 218 319 218", K::Swipe, {1, 218, 319, 218}, 0, 10, "", ""},
        GoodLine{"swipe 1 2 3 4 40", K::Swipe, {1, 2, 3, 4}, 0, 40, "", ""},
        GoodLine{"swipe 1 2 3 4 0", K::Swipe, {1, 2, 3, 4}, 0, 0, "", ""},
        GoodLine{
            "press index_btn_fish_off_ja.png", K::Press, {}, 0, 1, "", "index_btn_fish_off_ja.png"},
        GoodLine{
            "press common_btn_list_off.png 2", K::Press, {}, 0, 2, "", "common_btn_list_off.png"},
        GoodLine{"back", K::Back, {}, 0, 0, "", ""}, GoodLine{"menu", K::Menu, {}, 0, 0, "", ""},
        GoodLine{"background", K::Background, {}, 0, 0, "", ""},
        GoodLine{"foreground", K::Foreground, {}, 0, 0, "", ""},
        GoodLine{"away 11000", K::Away, {}, 11000, 0, "", ""},
        GoodLine{"clock 1767268800", K::Clock, {}, 1767268800, 0, "", ""},
        GoodLine{"advance -3600", K::Advance, {}, -3600, 0, "", ""},
        GoodLine{"points 7", K::Points, {}, 7, 0, "", ""},
        GoodLine{"credit 0", K::Credit, {}, 0, 0, "", ""},
        GoodLine{"restart", K::Restart, {}, 0, 0, "", ""},
        GoodLine{"screenshot out/pier.png", K::Screenshot, {}, 0, 0, "", "out/pier.png"},
        GoodLine{"dump scene", K::DumpScene, {}, 0, 0, "", ""},
        GoodLine{"dump store", K::DumpStore, {}, 0, 0, "", ""},
        GoodLine{"dump frames", K::DumpFrames, {}, 0, 0, "", ""},
        GoodLine{"dump touch", K::DumpTouch, {}, 0, 0, "", ""},
        GoodLine{"store coinNum 299", K::Store, {}, 299, 0, "coinNum", ""},
        GoodLine{"store coinNum -2147483648", K::Store, {}, INT32_MIN, 0, "coinNum", ""},
        GoodLine{
            "store-text fishInfoStr 0=1+0=0", K::StoreText, {}, 0, 0, "fishInfoStr", "0=1+0=0"},
        // The text is the rest of the line as written, inner and trailing blanks included.
        GoodLine{"store-text note a  b ", K::StoreText, {}, 0, 0, "note", "a  b "},
        GoodLine{"store-text note", K::StoreText, {}, 0, 0, "note", ""},
        GoodLine{"store-text name 喵 #1", K::StoreText, {}, 0, 0, "name", "喵 #1"}),
    // Plain numbered names: the default prints the pointers the cases hold, which differ
    // from run to run.
    [](const ::testing::TestParamInfo<GoodLine>& tp) { return "case" + std::to_string(tp.index); });

// A line to be refused and a piece of the message expected for it.
struct BadLine {
    const char* line;
    const char* why;  // part of the message
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, SayWhichLineAndWhy) {
    const BadLine& c = GetParam();
    ParsedLine p = parseLine(c.line, 12);
    ASSERT_EQ(p.result, LineResult::Error) << c.line;
    // The message must begin with the line's number, not just contain it, so that a script's
    // author can find the place.
    EXPECT_EQ(p.error.rfind("line 12: ", 0), 0u) << p.error;
    EXPECT_NE(p.error.find(c.why), std::string::npos) << c.line << " -> " << p.error;
}

// Many rows hold numbers that the C library's strtod() would read, such as 1e3, inf, nan and 0x10,
// but that a script may not use. Others sit at a limit: 604800 seconds are 7 x 24 x 3600, so
// 604800.5 is too long. A whole number of twenty digits does not fit 64 bits and is refused as no
// whole number, while 1099511627777 is read and then found out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLines,
    ::testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"Wait 1", "unknown command 'Wait'"},
        BadLine{"wait", "takes 1 argument"}, BadLine{"wait 1 2", "got 2"},
        BadLine{"wait -1", "must not be negative"}, BadLine{"wait 1e3", "decimal number"},
        BadLine{"wait inf", "decimal number"}, BadLine{"wait nan", "decimal number"},
        BadLine{"wait 0x10", "decimal number"}, BadLine{"wait 1.2.3", "decimal number"},
        BadLine{"wait .", "decimal number"}, BadLine{"wait 99999999999", "too large"},
        BadLine{"tap 1", "takes 2 argument"}, BadLine{"tap a 2", "X must be"},
        BadLine{"tap 1 b", "Y must be"}, BadLine{"swipe 1 2 3", "takes 4 or 5"},
        BadLine{"swipe 1 2 3 4 2.5", "whole number"}, BadLine{"swipe 1 2 3 4 -1", "out of range"},
        BadLine{"press", "takes 1 or 2"}, BadLine{"press a.png 0", "out of range"},
        BadLine{"press a.png x", "whole number"}, BadLine{"back now", "takes 0"},
        BadLine{"restart 1", "takes 0"}, BadLine{"away 1.5", "whole number"},
        BadLine{"away -10", "out of range"}, BadLine{"clock", "takes 1"},
        BadLine{"clock 99999999999999999999", "whole number"}, BadLine{"advance +", "whole number"},
        BadLine{"points -1", "out of range"}, BadLine{"points 2147483648", "out of range"},
        BadLine{"credit x", "whole number"}, BadLine{"screenshot", "takes 1"},
        BadLine{"screenshot a b", "takes 1"}, BadLine{"dump", "takes 1"},
        BadLine{"dump stack", "'scene' or 'store'"}, BadLine{"store coinNum", "takes 2"},
        BadLine{"store coinNum 1.5", "whole number"},
        BadLine{"store coinNum 2147483648", "out of range"},
        BadLine{"store-text", "usage: store-text"},
        // The simulator's limits: clocks in 0 ... 2^40, waits of at most 7 days.
        BadLine{"wait 604800.5", "at most 604800"}, BadLine{"wait 1000000000", "at most 604800"},
        BadLine{"clock -1", "out of range"}, BadLine{"clock 1099511627777", "out of range"},
        BadLine{"advance 1099511627777", "out of range"},
        BadLine{"away 1099511627777", "out of range"}),
    // Plain numbered names: the default prints the pointers the cases hold, which differ
    // from run to run.
    [](const ::testing::TestParamInfo<BadLine>& tp) { return "case" + std::to_string(tp.index); });

// Skipped lines are neither commands nor errors. A comment may be indented, and a line starting
// with "#>" is a comment like the others.
TEST(ScriptLines, BlankAndCommentLinesAreSkipped) {
    for (const char* line :
         {"", "   ", "\t", "\r", "# a comment", "   # indented", "#> scene: Index"}) {
        EXPECT_EQ(parseLine(line, 1).result, LineResult::Skip) << "'" << line << "'";
    }
}

TEST(ScriptReader, NumbersLinesAndStopsAtTheFirstError) {
    std::istringstream in("# header\n\nwait 1\ntap 2 3\nbogus\nwait 4\n");
    ScriptReader reader(in);
    ParsedLine a = reader.next();
    ASSERT_EQ(a.result, LineResult::Command);
    EXPECT_EQ(a.command.kind, K::Wait);
    EXPECT_EQ(a.command.line, 3);
    ParsedLine b = reader.next();
    ASSERT_EQ(b.result, LineResult::Command);
    EXPECT_EQ(b.command.kind, K::Tap);
    EXPECT_EQ(b.command.line, 4);
    ParsedLine c = reader.next();
    ASSERT_EQ(c.result, LineResult::Error);
    EXPECT_EQ(c.error, "line 5: unknown command 'bogus'");
}

// Since next() passes over blank and comment lines by itself, a skip from it means that the input
// has ended. Asking again after the end gives the same answer, so a caller may do so.
TEST(ScriptReader, EndOfInputIsSkipEvenWithoutAFinalNewline) {
    std::istringstream in("dump store");
    ScriptReader reader(in);
    EXPECT_EQ(reader.next().command.kind, K::DumpStore);
    EXPECT_EQ(reader.next().result, LineResult::Skip);
    EXPECT_EQ(reader.next().result, LineResult::Skip);
}

}  // namespace
}  // namespace tidemew::sim
