/*
 * Builds a list of key patterns, each with the values allowed under it, from the game's key table
 * and the row counts passed in, and answers lookups and checks from that list. The constructor has
 * to collect the achievement names before it adds the key families, because an achievement line
 * expands into one family per name. A lookup returns the rule of a matching family, or a looser or
 * foreign rule when none matches. Numbers are then checked against a rule the caller already
 * holds, while texts are checked by key and look the rule up again.
 */
#include "transfer/SaveKeyRules.h"

#include <limits>

#include "fishing/FishingRules.h"
#include "story/ClearRules.h"
#include "transfer/JsonValue.h"
#include "transfer/KeyPatterns.h"
#include "transfer/TransferTexts.h"

namespace tidemew::save {

namespace {

// Kept in 64 bits so that it compares with the 64-bit values of a save without narrowing them
// first.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int kCharas = SaveKeyRules::kCharacters;

using Rule = SaveKeyRules::Rule;
using Type = SaveKeyRules::Type;

Rule known(int64_t lo, int64_t hi, Type type = Type::Int) {
    Rule r;
    r.kind = SaveKeyRules::Kind::Known;
    r.type = type;
    r.lo = lo;
    r.hi = hi;
    return r;
}

const Rule kFlag = known(0, 1);
const Rule kCount = known(0, kMaxInt);

// Rows count from 0, so 12 rows allow 0 to 11; an empty table gives 0 to -1, a range no number is
// in.
Rule rowOf(int rows) {
    return known(0, rows - 1);
}

// Reads a decimal index written the way "%d" writes one that is not negative.
bool readIndex(const std::string& key, size_t& at, int64_t& out) {
    // The scan takes up to ten digits so that a longer number shows as n > 9 and is refused, not
    // cut short. Nine digits always fit, so stoll cannot throw. "0" and "10" pass, "07" does not.
    // On failure `at` may already have moved, so the caller must give up on the key.
    const size_t start = at;
    while (at < key.size() && at - start < 10 && key[at] >= '0' && key[at] <= '9') ++at;
    const size_t n = at - start;
    if (n == 0 || n > 9 || (n > 1 && key[start] == '0')) return false;
    out = std::stoll(key.substr(start, n));
    return true;
}

// The achievements reported once each, besides the fish and heart counts (whose tables the
// catch and the story top read) and the ones of each character.
const char* const kSingleAchievements[] = {
    "FishFirstTime", "CompleteAllFishes", "CompleteAllBaits", "CompleteAllRods",
    "ClearAllStory", "ShowCharacter",     "ShowOurApps"};

}  // namespace

SaveKeyRules::SaveKeyRules(Tables tables) : tables_(tables) {
    for (const char* name : kSingleAchievements) achievementNames_.emplace_back(name);
    for (const rules::CountAchievement& row : rules::countAchievements())
        achievementNames_.emplace_back(row.name);
    for (const story::HeartCount& row : story::heartCounts())
        achievementNames_.emplace_back(row.name);
    // Characters count from 1 here, as they do in indexRange.
    for (int c = 1; c <= kCharas; ++c) {
        achievementNames_.push_back("ClearStory" + std::to_string(c));
        achievementNames_.push_back("MetChara" + std::to_string(c));
    }
    for (const StoreKeySpec& spec : kStoreKeys) addFamily(spec);
}

// Both ends are inclusive. A table without rows gives {0, -1}, so no key with that index matches.
std::pair<int, int> SaveKeyRules::indexRange(KeyIndex index) const {
    switch (index) {
        case KeyIndex::FishRow:
            return {0, tables_.fish - 1};
        case KeyIndex::EsaRow:
            return {0, tables_.esa - 1};
        case KeyIndex::SaoRow:
            return {0, tables_.sao - 1};
        case KeyIndex::SpecialRow:
            return {0, tables_.special - 1};
        case KeyIndex::Chara:
            return {1, kCharas};
        case KeyIndex::MissionSlot:
            return {0, kMissionSlots - 1};
        // Neither kind stands for a number: addFamily skips None and expands a leading Achievement
        // by name before it asks for ranges.
        case KeyIndex::None:
        case KeyIndex::Achievement:
            break;
    }
    return {0, 0};
}

SaveKeyRules::Rule SaveKeyRules::ruleOf(KeyValues values) const {
    Rule r = known(0, 0);
    switch (values) {
        case KeyValues::Flag:
            r = kFlag;
            break;
        case KeyValues::Count:
            r = kCount;
            break;
        case KeyValues::TimerSeconds:
            r = known(0, kLongestRun);
            break;
        case KeyValues::FishRow:
            r = rowOf(tables_.fish);
            break;
        case KeyValues::EsaRow:
            r = rowOf(tables_.esa);
            break;
        case KeyValues::SaoRow:
            r = rowOf(tables_.sao);
            break;
        case KeyValues::Time:
            r = known(0, kLatestTime, Type::Time);
            break;
        // Without endsOnly the range alone would also let in the values between the two ends.
        case KeyValues::Reported:
            r = known(0, kAchievementReported);
            r.endsOnly = true;
            break;
        // The bounds mean nothing for a text; checkText goes by `values` instead.
        case KeyValues::Language:
        case KeyValues::SlotText:
            r = known(0, 0, Type::Text);
            break;
    }
    // Set last because each case above replaces the whole rule, and checkText needs it to choose
    // the right check.
    r.values = values;
    return r;
}

// A line of the key table as the patterns its keys match: an achievement key once per name
// the game reports.
void SaveKeyRules::addFamily(const StoreKeySpec& spec) {
    const Rule rule = ruleOf(spec.values);
    const std::string pattern = spec.pattern;
    if (spec.first == KeyIndex::Achievement) {
        // Only the part before "%s" is kept, so a pattern "X%s" with the name "ClearStory3" would
        // give the literal key "XClearStory3". These families have no index lists since no "%d" is
        // left to bound.
        const std::string prefix = pattern.substr(0, pattern.find("%s"));
        for (const std::string& name : achievementNames_)
            families_.push_back({prefix + name, {}, {}, rule});
        return;
    }
    // The nth entry of both lists bounds the nth "%d" of the pattern. A table line must name an
    // index kind for every "%d" it has, because matches reads the lists without checking their
    // length.
    Family f{pattern, {}, {}, rule};
    for (KeyIndex index : {spec.first, spec.second}) {
        if (index == KeyIndex::None) continue;
        const auto [first, last] = indexRange(index);
        f.firstIndex.push_back(first);
        f.lastIndex.push_back(last);
    }
    families_.push_back(std::move(f));
}

// Walks the pattern with `p` and the key with `at`. For "ab%d" with indexes 0 to 20, the key
// "ab12" matches a and b, then readIndex takes 12 and leaves `at` at 4, the end of the key. "ab21"
// fails on the range and "ab12x" on the final length test.
bool SaveKeyRules::matches(const Family& f, const std::string& key) const {
    size_t at = 0;
    size_t placeholder = 0;
    for (size_t p = 0; p < f.pattern.size(); ++p) {
        if (f.pattern.compare(p, 2, "%d") == 0) {
            int64_t index = 0;
            if (!readIndex(key, at, index)) return false;
            if (index < f.firstIndex[placeholder] || index > f.lastIndex[placeholder]) return false;
            ++placeholder;
            // Together with the loop's own step this passes both characters of "%d".
            ++p;
            continue;
        }
        if (at >= key.size() || key[at] != f.pattern[p]) return false;
        ++at;
    }
    return at == key.size();
}

// The first matching family wins, so the order of the key table matters if two patterns can match
// the same key.
SaveKeyRules::Rule SaveKeyRules::ruleFor(const std::string& key) const {
    for (const Family& f : families_) {
        if (matches(f, key)) return f.rule;
    }
    // A fresh rule is Foreign, which is the answer for overlong keys and for those that do not
    // look like the game's. A key that does look like it gets the full 32-bit range but keeps the
    // type Int, so SaveReader refuses a text under it.
    Rule r;
    if (key.size() > kLongestKey || !looksLikeGameKey(key)) return r;
    r.kind = Kind::GamePattern;
    r.lo = std::numeric_limits<int32_t>::min();
    r.hi = kMaxInt;
    return r;
}

// With endsOnly and the bounds 0 and 100, 100 passes and 50 is refused with "0 or 100" as the
// allowed values; a plain range accepts both ends and everything between.
std::string SaveKeyRules::checkNumber(const Rule& rule, int64_t value) const {
    const bool inside = value >= rule.lo && value <= rule.hi;
    const bool allowed = rule.endsOnly ? value == rule.lo || value == rule.hi : inside;
    if (allowed) return "";
    const std::string lo = std::to_string(rule.lo), hi = std::to_string(rule.hi);
    const std::string range = rule.endsOnly ? transfer::say({"%1或%2", "%1 or %2"}, {lo, hi})
                                            : transfer::say({"%1到%2", "%1 to %2"}, {lo, hi});
    return transfer::say({"%1不是游戏会写入的值（%2）", "%1 is not a value the game writes (%2)"},
                         {std::to_string(value), range});
}

// The length limit is in bytes and holds for every key, known or not. The rule's type is not
// tested here: a key with a numeric rule gets "", so callers compare types first, as
// SaveReader::entry does.
std::string SaveKeyRules::checkText(const std::string& key, const std::string& value) const {
    if (value.size() > kLongestText) return transfer::say({"文本太长", "the text is too long"});
    const Rule rule = ruleFor(key);
    if (rule.kind != Kind::Known) return "";
    // The dried catches are kept in the slot text's own form.
    if (rule.values == KeyValues::SlotText) return checkSlotText(value);
    // An empty language is accepted as well as the two codes.
    if (rule.values == KeyValues::Language && value != "ja" && value != "en" && !value.empty())
        return transfer::say({"不是游戏认识的语言（\"ja\"或\"en\"）",
                              "not a language the game knows (\"ja\" or \"en\")"});
    return "";
}

// The catch on screen: empty, or one "fish=order" per slot joined by "+" (both decimal without
// sign or leading zeros; an empty slot is "0=0"). There are 25 slots and at most one more per
// special item; an order counts the occupied slots at the catch, so it never passes the slots.
std::string SaveKeyRules::checkSlotText(const std::string& value) const {
    if (value.empty()) return "";
    const std::vector<SlotPair> entries = readSlotPairs(value);
    const size_t slots = entries.size();
    // With 3 special items a catch may have 25 to 28 entries.
    const size_t most = static_cast<size_t>(kBaseSlots) + static_cast<size_t>(tables_.special);
    if (slots < static_cast<size_t>(kBaseSlots) || slots > most)
        return transfer::say({"不是游戏会写入的渔获（25到%1个格子）",
                              "not a catch the game writes (25 to %1 slots)"},
                             {std::to_string(most)});
    for (const SlotPair& e : entries) {
        // Order 0 marks an empty slot and is allowed only with fish 0. So "0=4" is a catch of fish
        // row 0, "0=0" is empty, and "5=0" is refused. With 25 entries the highest order is 25.
        const bool ok = e.valid && e.fish < tables_.fish &&
                        e.order <= static_cast<int64_t>(slots) && (e.order != 0 || e.fish == 0);
        if (!ok)
            return transfer::say(
                {"不是游戏会写入的渔获（格子%1）", "not a catch the game writes (slot entry %1)"},
                {quotedForMessage(e.text)});
    }
    return "";
}

}  // namespace tidemew::save
