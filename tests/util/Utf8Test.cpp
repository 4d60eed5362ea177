/*
 * Checks the UTF-8 helpers against one idea of what is well formed. The first table drives
 * decodeUtf8 and firstInvalidUtf8 with the same bytes, so the two cannot disagree on a sequence
 * unnoticed. codePoints is then checked on text mixing good and bad bytes, and appendUtf8 by
 * decoding its output again, which makes that last test depend on decodeUtf8 being right.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/Utf8.h"

namespace tidemew::util {
namespace {

// Each sequence alone: the length decodeUtf8 takes (0 = refused) and the code point it gives.
TEST(Utf8, DecodesWellFormedSequencesAndRefusesEveryOtherForm) {
    struct Case {
        const char* why;
        std::string bytes;
        size_t length;
        char32_t cp;
    };
    // The value is built from the payload bits: E6 B0 B4 gives 0x6000 + 0xC00 + 0x34 = 0x6C34. NUL
    // is built by count because a literal would end at it and give an empty string.
    const Case cases[] = {
        {"ASCII", "a", 1, U'a'},
        {"NUL", std::string(1, '\0'), 1, 0},
        {"smallest two-byte", "\xC2\x80", 2, 0x80},
        {"largest two-byte", "\xDF\xBF", 2, 0x7FF},
        {"three-byte", "\xE6\xB0\xB4", 3, 0x6C34},
        {"largest below the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
        {"smallest above the surrogates", "\xEE\x80\x80", 3, 0xE000},
        {"four-byte", "\xF0\x9F\x90\x9F", 4, 0x1F41F},
        {"largest code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"overlong '/' in two", "\xC0\xAF", 0, 0},
        {"overlong in two, largest", "\xC1\xBF", 0, 0},
        {"overlong NUL in three", "\xE0\x80\x80", 0, 0},
        {"overlong U+7FF in three", "\xE0\x9F\xBF", 0, 0},
        {"overlong U+FFFF in four", "\xF0\x8F\xBF\xBF", 0, 0},
        {"first surrogate", "\xED\xA0\x80", 0, 0},
        {"last surrogate", "\xED\xBF\xBF", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"lead F5", "\xF5\x80\x80\x80", 0, 0},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, 0},
        {"lone continuation", "\x80", 0, 0},
        {"0xFF", "\xFF", 0, 0},
        {"cut short", "\xE6\xB0", 0, 0},
        {"continuation missing", "\xE6z\xB0", 0, 0},
    };
    for (const Case& c : cases) {
        // Starts above U+10FFFF, so a decode that reports a length but leaves cp unset fails, even
        // for NUL, whose expected value is 0.
        char32_t cp = 0xFFFFFFFF;
        EXPECT_EQ(decodeUtf8(c.bytes, 0, cp), c.length) << c.why;
        if (c.length != 0) {
            EXPECT_EQ(cp, c.cp) << c.why;
        }
        // The two good bytes in front put the sequence at index 2. A refused one must be reported
        // at its first byte, even where a later byte is the wrong one, as in E6 'z' B0.
        const size_t bad = firstInvalidUtf8("ok" + c.bytes);
        EXPECT_EQ(bad, c.length == 0 ? 2 : std::string::npos) << c.why;
    }
}

TEST(Utf8, CodePointsSkipWhatIsNotWellFormed) {
    struct Case {
        std::string text;
        std::u32string points;
    };
    // Bad bytes vanish with no replacement character. In E6 'z' B0 only the lead is dropped before
    // reading resumes at 'z'; skipping the three bytes it announces would lose the letter.
    const Case cases[] = {
        {"a1", U"a1"},
        {"水〜", U"\u6c34\u301c"},
        {"\xF0\x9F\x90\x9F", U"\U0001F41F"},
        {"a\xFFz", U"az"},          // a byte that starts nothing
        {"\xE6\xB0", U""},          // cut short at the end
        {"\xE6z\xB0", U"z"},        // a lead byte without its continuation
        {"a\xC0\xAFz", U"az"},      // an overlong '/'
        {"a\xED\xA0\x80z", U"az"},  // a surrogate written out
    };
    for (const Case& c : cases) EXPECT_EQ(codePoints(c.text), c.points) << c.text;
}

TEST(Utf8, AppendedFormsDecodeBackToTheirCodePoint) {
    // These are the values on both sides of each change in length (0x7F/0x80, 0x7FF/0x800,
    // 0xFFFF/0x10000) and of the surrogate gap, plus both ends of the range.
    for (char32_t cp : {U'\0', U'a', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF},
                        char32_t{0x800}, char32_t{0xD7FF}, char32_t{0xE000}, char32_t{0xFFFF},
                        char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string bytes;
        appendUtf8(bytes, cp);
        char32_t back = 0;
        ASSERT_EQ(decodeUtf8(bytes, 0, back), bytes.size()) << static_cast<unsigned>(cp);
        EXPECT_EQ(back, cp);
    }
}

}  // namespace
}  // namespace tidemew::util
