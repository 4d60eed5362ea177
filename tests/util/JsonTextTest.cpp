#include <gtest/gtest.h>

#include <string>

#include "util/JsonText.h"

namespace tidemew::util {
namespace {

// The save file's checksum covers these exact forms.
TEST(JsonText, EscapesOnlyWhatJsonRequires) {
    struct Case {
        std::string text;
        const char* literal;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain 水", R"("plain 水")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"l1\nl2\tx\ry", R"("l1\nl2\tx\ry")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f/", "\"\x7f/\""},  // DEL and '/' need no escape
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonString(c.text), c.literal);
        std::string out = "x:";
        appendJsonString(out, c.text);
        EXPECT_EQ(out, std::string("x:") + c.literal);
    }
}

}  // namespace
}  // namespace tidemew::util
