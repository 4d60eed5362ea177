// The text helpers every screen uses to form picture names and labels.

#include <gtest/gtest.h>

#include <string>

#include "ui/Screen.h"

namespace tidemew::ui {
namespace {

// The language code replaces "%s"; a pattern without a placeholder comes back unchanged, so
// callers can pass every picture name through the same call.
TEST(ScreenTest, WithLanguageCompletesTheFirstPlaceholder) {
    struct Case {
        const char* pattern;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"index_btn_fish_off_%s.png", "ja", "index_btn_fish_off_ja.png"},
        {"index_timer_bg_%s.png", "en", "index_timer_bg_en.png"},
        {"common_btn_ok_off.png", "ja", "common_btn_ok_off.png"},
        {"%s", "ja", "ja"},
    };
    for (const Case& c : cases) EXPECT_EQ(withLanguage(c.pattern, c.code), c.name);
}

// The multiplication sign takes several bytes in UTF-8 and must pass through intact. The
// 5000-character argument gives a 5002-character result, which would expose truncation by a
// smaller fixed buffer.
TEST(ScreenTest, FormatHandlesWideTextAndLongResults) {
    EXPECT_EQ(format("×%d", 42), "×42");
    EXPECT_EQ(format("×%d", -7), "×-7");
    EXPECT_EQ(format("index_fish_%d.png", 35), "index_fish_35.png");
    EXPECT_EQ(format("%s", ""), "");
    const std::string longText(5000, 'a');
    EXPECT_EQ(format("%s=%d", longText.c_str(), 1), longText + "=1");
}

}  // namespace
}  // namespace tidemew::ui
