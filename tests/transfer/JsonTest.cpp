/*
 * Pins down the strict JSON the save file is read with: which texts are accepted, which are
 * refused and for what reason, and the canonical text a value is written as. JsonReader::read()
 * returns either a value or an error that names the line, and JsonValue turns a value back into
 * text. The canonical form has to be stable because the save's checksum is taken over it.
 */
#include <gtest/gtest.h>

#include <string>

#include "transfer/JsonReader.h"
#include "transfer/JsonValue.h"

namespace tidemew::save {
namespace {

TEST(Json, ReadsWhatTheSaveUses) {
    const JsonReader::Result r = JsonReader::read(
        " {\"b\": [1, -2, true, false, null], \"a\": \"x\\\"\\\\\\/\\n\\u00e9\\ud83d\\ude00\","
        " \"n\": -9223372036854775808, \"m\": 9223372036854775807} ");
    ASSERT_TRUE(r.ok) << r.error;
    const JsonValue& v = r.value;
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.find("a")->asString(), "x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
    // The lowest 64-bit number has no positive counterpart, so reading the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(v.find("n")->asInteger(), INT64_MIN);
    EXPECT_EQ(v.find("m")->asInteger(), INT64_MAX);
    const JsonValue& b = *v.find("b");
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b.items()[1].asInteger(), -2);
    EXPECT_TRUE(b.items()[2].asBool());
    EXPECT_EQ(b.items()[4].kind(), JsonValue::Kind::Null);
}

// The reason is a fragment to look for in the error, so the rest of the wording may change freely.
struct Refused {
    std::string text;
    const char* why;
};

TEST(Json, RefusesWhatIsNotStrictJson) {
    // The two 19-digit rows lie one past either end of the 64-bit range, whose ends themselves are
    // accepted above. The row starting EF BB BF shows that a byte order mark is not skipped.
    const Refused table[] = {
        {"", "ends too early"},
        {"{\"a\": 1", "ends too early"},
        {"{\"a\": \"xy", "ends inside a text"},
        {"{\"a\": 1,}", "a name was expected"},
        {"[1 2]", "',' was expected"},
        {"{\"a\": 1} x", "after the end"},
        {"{\"a\": 1, \"a\": 2}", "appears twice"},
        {"1.5", "not a whole number"},
        {"1e3", "not a whole number"},
        {"012", "leading zero"},
        {"9223372036854775808", "too large"},
        {"-9223372036854775809", "too large"},
        {"99999999999999999999999", "too large"},
        {"\"\\ud800\"", "surrogate"},
        {"\"\\udc00\"", "surrogate"},
        {"\"\\u0000\"", "NUL"},
        {"\"\\x\"", "unknown escape"},
        {"\"a\tb\"", "control character"},
        {std::string(40, '[') + std::string(40, ']'), "nested too deeply"},
        {"\"\xC3\"", "not valid UTF-8"},
        {"\"\xC0\xAF\"", "not valid UTF-8"},          // overlong '/'
        {"\"\xED\xA0\x80\"", "not valid UTF-8"},      // a surrogate written out
        {"\"\xF4\x90\x80\x80\"", "not valid UTF-8"},  // past U+10FFFF
        {"\xEF\xBB\xBF{}", "a JSON value was expected"},
        {"tru", "a JSON value was expected"},
    };
    for (const Refused& c : table) {
        const JsonReader::Result r = JsonReader::read(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.text << " -> " << r.error;
    }
}

TEST(Json, ErrorsNameTheLine) {
    // The '?' comes after two line breaks, so counting starts at 1.
    const JsonReader::Result r = JsonReader::read("{\n\"a\": 1,\n\"b\": ?\n}");
    EXPECT_NE(r.error.find("(line 3)"), std::string::npos) << r.error;
}

TEST(Json, CanonicalTextIsFixedByTheContents) {
    JsonValue v = JsonValue::object();
    // Set in the order z, a, m and written as a, m, z: the order of insertion must not reach the
    // canonical text.
    v.set("z", JsonValue::integer(-1));
    v.set("a", JsonValue::string("tab\there \"q\" \x01 钓"));
    JsonValue list = JsonValue::array();
    list.push(JsonValue::boolean(true));
    // A default-made value is null.
    list.push(JsonValue());
    v.set("m", std::move(list));
    const std::string canonical = v.canonical();
    EXPECT_EQ(canonical, "{\"a\":\"tab\\there \\\"q\\\" \\u0001 钓\",\"m\":[true,null],\"z\":-1}");
    // Reading back either form gives the same canonical text.
    EXPECT_EQ(JsonReader::read(canonical).value.canonical(), canonical);
    EXPECT_EQ(JsonReader::read(v.pretty()).value.canonical(), canonical);
}

}  // namespace
}  // namespace tidemew::save
