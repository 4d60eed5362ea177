/*
 * Pins what the key rules say about each key and value a save may carry. A key is first sorted
 * into known, game-shaped or foreign, which also gives its type and range; checkNumber() then
 * judges a number against that rule, while checkText() judges a text by its key. Both checks
 * answer with an empty string when the value is accepted and with a reason otherwise. The cases
 * sit mostly on the edges of a range, with the last good value next to the first bad one.
 */
#include <gtest/gtest.h>

#include <string>

#include "transfer/KeyPatterns.h"
#include "transfer/SaveKeyRules.h"

namespace tidemew::save {
namespace {

using Kind = SaveKeyRules::Kind;
using Type = SaveKeyRules::Type;

// The expected limits below follow from these numbers: 41 makes fish rows 0 to 40 known, and 8
// special items allow 25 + 8 = 33 slots.
SaveKeyRules rules() {
    return SaveKeyRules({41, 9, 9, 8});
}

struct KeyCase {
    const char* key;
    Kind kind;
    Type type;
    int64_t lo;
    int64_t hi;
};

TEST(SaveKeyRules, KnowsEveryKeyFamilyWithItsRange) {
    // The bounds are inclusive. Row 40 is known with a range from 0, while row 41 has only the
    // game's shape and so gets the whole signed 32-bit range; times reach up to 2^40, past what 32
    // bits hold.
    const KeyCase table[] = {
        {"bgm", Kind::Known, Type::Int, 0, 1},
        {"timerTimeNew", Kind::Known, Type::Int, 0, 86399},
        {"localTimeNum", Kind::Known, Type::Time, 0, int64_t{1} << 40},
        {"localPauseTimeNum", Kind::Known, Type::Time, 0, int64_t{1} << 40},
        {"fishInfoStr", Kind::Known, Type::Text, 0, 0},
        {"himonoInfoStr", Kind::Known, Type::Text, 0, 0},
        {"languageStr", Kind::Known, Type::Text, 0, 0},
        {"timerAccountedNum", Kind::Known, Type::Int, 0, INT32_MAX},
        {"coinNum", Kind::Known, Type::Int, 0, INT32_MAX},
        {"esaNum", Kind::Known, Type::Int, 0, 8},
        {"saoNum", Kind::Known, Type::Int, 0, 8},
        {"fish_have_0", Kind::Known, Type::Int, 0, INT32_MAX},
        {"fish_have_40", Kind::Known, Type::Int, 0, INT32_MAX},
        {"fish_view_40", Kind::Known, Type::Int, 0, 1},
        {"select_special_7", Kind::Known, Type::Int, 0, 1},
        {"hartChara5Num", Kind::Known, Type::Int, 0, INT32_MAX},
        {"hartCharaTotal1Num", Kind::Known, Type::Int, 0, INT32_MAX},
        {"story3ClearNum", Kind::Known, Type::Int, 0, 1},
        {"mission2Fish0Num", Kind::Known, Type::Int, 0, 40},
        {"mission5Fish2TargetNum", Kind::Known, Type::Int, 0, INT32_MAX},
        {"NumberOfAllClear", Kind::Known, Type::Int, 0, INT32_MAX},
        {"achievement_GotFishes777", Kind::Known, Type::Int, 0, 100},
        {"achievement_MetChara5", Kind::Known, Type::Int, 0, 100},
        // Rows and characters this edition does not have, in the game's own shapes: kept.
        {"fish_have_41", Kind::GamePattern, Type::Int, INT32_MIN, INT32_MAX},
        {"hartChara6Num", Kind::GamePattern, Type::Int, INT32_MIN, INT32_MAX},
        {"mission6Fish0Num", Kind::GamePattern, Type::Int, INT32_MIN, INT32_MAX},
        {"achievement_MetChara6", Kind::GamePattern, Type::Int, INT32_MIN, INT32_MAX},
        {"select_esa_12", Kind::GamePattern, Type::Int, INT32_MIN, INT32_MAX},
        // Not the game's.
        {"fish_have_-1", Kind::Foreign, Type::Int, 0, 0},
        {"fish_have_01", Kind::Foreign, Type::Int, 0, 0},
        {"fish_have_", Kind::Foreign, Type::Int, 0, 0},
        {"Fish_have_1", Kind::Foreign, Type::Int, 0, 0},
        {"fish__have_1", Kind::Foreign, Type::Int, 0, 0},
        {"coinnum", Kind::Foreign, Type::Int, 0, 0},
        {"coin Num", Kind::Foreign, Type::Int, 0, 0},
        {"achievement_", Kind::Foreign, Type::Int, 0, 0},
        {"achievement_x y", Kind::Foreign, Type::Int, 0, 0},
        {"'; DROP TABLE kv; --", Kind::Foreign, Type::Int, 0, 0},
        {"", Kind::Foreign, Type::Int, 0, 0},
    };
    const SaveKeyRules r = rules();
    for (const KeyCase& c : table) {
        const SaveKeyRules::Rule rule = r.ruleFor(c.key);
        EXPECT_EQ(rule.kind, c.kind) << c.key;
        // The type and range in the foreign rows of the table are fillers and are not compared.
        if (rule.kind == Kind::Foreign) continue;
        EXPECT_EQ(rule.type, c.type) << c.key;
        EXPECT_EQ(rule.lo, c.lo) << c.key;
        EXPECT_EQ(rule.hi, c.hi) << c.key;
    }
    // This key is 73 characters long and ends in Num as many of the game's keys do, so the ending
    // alone must not let it in.
    EXPECT_EQ(r.ruleFor(std::string(70, 'a') + "Num").kind, Kind::Foreign) << "too long";
}

TEST(SaveKeyRules, AchievementFlagsAreZeroOrReported) {
    const SaveKeyRules r = rules();
    const SaveKeyRules::Rule flag = r.ruleFor("achievement_ClearAllStory");
    EXPECT_EQ(r.checkNumber(flag, 0), "");
    EXPECT_EQ(r.checkNumber(flag, 100), "");
    // 50 lies inside the flag's range of 0 to 100 and is refused all the same: the two ends are
    // the only values allowed, so a range check is not enough here.
    EXPECT_NE(r.checkNumber(flag, 50), "");
    EXPECT_NE(r.checkNumber(r.ruleFor("bgm"), 2), "");
    EXPECT_NE(r.checkNumber(r.ruleFor("coinNum"), -1), "");
    EXPECT_NE(r.checkNumber(r.ruleFor("esaNum"), 9), "");
    // A day has 86400 seconds, numbered 0 to 86399, so this is the first value past the end.
    EXPECT_NE(r.checkNumber(r.ruleFor("timerTimeNew"), 86400), "");
}

TEST(SaveKeyRules, LanguageIsOneTheGameKnows) {
    const SaveKeyRules r = rules();
    // The match is exact: the empty text counts as a language, while another case, a trailing
    // space or a region suffix does not.
    for (const char* ok : {"", "ja", "en"}) EXPECT_EQ(r.checkText("languageStr", ok), "") << ok;
    for (const char* bad : {"fr", "EN", "en ", "ja_JP"})
        EXPECT_NE(r.checkText("languageStr", bad), "") << bad;
}

// The count includes the first entry: slots(25, "3=1") is "3=1" followed by 24 times "+0=0". A
// count of 0 still gives one entry.
std::string slots(int count, const std::string& first = "0=0") {
    std::string s = first;
    for (int i = 1; i < count; ++i) s += "+0=0";
    return s;
}

TEST(SaveKeyRules, SlotTextMustBeOneTheGameWrites) {
    const SaveKeyRules r = rules();
    // A text is either empty or 25 to 33 entries of the form row=order joined by "+". "40=25"
    // holds the highest row and the highest order at once; 41 or 26 is one too many, and order 0
    // goes only with row 0.
    const struct {
        std::string text;
        bool ok;
    } table[] = {
        {"", true},
        {slots(25), true},
        {slots(25, "40=25"), true},
        {slots(33, "3=1"), true},  // 25 slots and one per special item at most
        {slots(24), false},
        {slots(34), false},
        {slots(25, "41=1"), false},  // no such fish
        {slots(25, "3=26"), false},  // an order past the slots
        {slots(25, "3=0"), false},   // an empty slot is 0=0
        {slots(25, "03=1"), false},
        {slots(25, "-1=1"), false},
        {slots(25, "3=1=2"), false},
        {slots(25) + "+", false},
        {"+" + slots(25), false},
        {slots(25, "3"), false},
        {std::string(5000, '0'), false},
    };
    for (const auto& c : table) {
        // The reason is reduced to whether there is one, so the wording of the slot errors can
        // change without touching this table.
        EXPECT_EQ(r.checkText("fishInfoStr", c.text).empty(), c.ok) << c.text;
    }
}

}  // namespace
}  // namespace tidemew::save
