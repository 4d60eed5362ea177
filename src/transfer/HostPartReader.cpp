/*
 * Checks the host part of a parsed save and copies it into a HostPart. The static read refuses
 * unknown members, takes the can balance, then has list walk the achievements and after them the
 * leaderboards, handing each item to achievement or leaderboard. Checks return an empty string for
 * success or the refusal message, and the first message ends the reading. Entries are appended to
 * the caller's HostPart as they pass, which is also where seen looks for duplicates.
 */
#include "transfer/HostPartReader.h"

#include <limits>

#include "transfer/SaveFile.h"
#include "transfer/SaveKeyRules.h"
#include "transfer/TransferTexts.h"

namespace tidemew::save {

namespace {

using transfer::say;
using transfer::Text;

// Held in 64 bits so that the board score limit, kMaxInt + 1 = 2147483648, is computed without
// overflow.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// The game's achievement and board names are short words of letters and digits.
bool isHostName(const std::string& s) {
    if (s.empty() || s.size() > SaveKeyRules::kLongestKey) return false;
    for (char c : s) {
        // Explicit ranges keep the test independent of the locale and refuse the bytes of
        // non-ASCII characters.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

// Gives null both for a missing member and for one of the wrong kind, so callers need a single
// test before using the value.
const JsonValue* member(const JsonValue& v, const char* name, JsonValue::Kind kind) {
    const JsonValue* m = v.find(name);
    return m != nullptr && m->kind() == kind ? m : nullptr;
}

}  // namespace

// Cans and both lists are required: a missing one fails its own kind check. After a refusal, `out`
// may already hold the balance and the entries accepted so far, so it is usable only when the
// result is empty.
std::string HostPartReader::read(const JsonValue& host, HostPart& out) {
    for (const std::string& name : host.names()) {
        if (name != "cans" && name != "achievements" && name != "leaderboards")
            return say({"罐头、成就和排行榜的部分中有未知的成员%1",
                        "the host part has an unknown member %1"},
                       {quotedForMessage(name)});
    }
    const JsonValue* cans = member(host, "cans", JsonValue::Kind::Integer);
    if (cans == nullptr || cans->asInteger() < 0 || cans->asInteger() > kMaxInt)
        return say({"罐头：不是0到%1之间的数量", "host cans: not a balance from 0 to %1"},
                   {std::to_string(kMaxInt)});
    out.cans = cans->asInteger();
    HostPartReader reader(out);
    std::string why = reader.list(host, "achievements");
    // The leaderboards are read only if the achievements passed, so the first reason is the one
    // reported.
    return why.empty() ? reader.list(host, "leaderboards") : why;
}

std::string HostPartReader::list(const JsonValue& host, const std::string& name) {
    const JsonValue* l = member(host, name.c_str(), JsonValue::Kind::Array);
    const std::string what = say(name == "achievements" ? Text{"成就", "host achievements"}
                                                        : Text{"排行榜", "host leaderboards"});
    if (l == nullptr) return say({"%1：不是列表", "%1: not a list"}, {what});
    // Refusing long lists before the loop also bounds the work of seen, which scans all earlier
    // entries for each new one.
    if (l->size() > SaveFile::kMaxHostEntries) return say({"%1：太多了", "%1: too many"}, {what});
    for (const JsonValue& item : l->items()) {
        std::string why = name == "achievements" ? achievement(item) : leaderboard(item);
        if (!why.empty()) return why;
    }
    return "";
}

// `board` picks the list to search, so an achievement and a leaderboard may share a name.
bool HostPartReader::seen(const std::string& name, bool board) const {
    if (board) {
        for (const HostLeaderboard& b : out_.leaderboards) {
            if (b.board == name) return true;
        }
        return false;
    }
    for (const HostAchievement& a : out_.achievements) {
        if (a.name == name) return true;
    }
    return false;
}

std::string HostPartReader::achievement(const JsonValue& a) {
    const JsonValue* name = member(a, "name", JsonValue::Kind::String);
    const JsonValue* percent = member(a, "percent", JsonValue::Kind::Integer);
    const JsonValue* shown = member(a, "shown", JsonValue::Kind::Bool);
    // Names in an object are unique, so three members with these three found leaves no room for an
    // unknown one.
    if (a.size() != 3 || name == nullptr || percent == nullptr || shown == nullptr)
        return say({"成就：有一项不是{name, percent, shown}的形式",
                    "host achievements: an entry not of the form {name, percent, shown}"});
    const std::string& n = name->asString();
    if (!isHostName(n))
        return say(
            {"成就：名称%1不是游戏的成就", "host achievements: the name %1 is not the game's"},
            {quotedForMessage(n)});
    if (percent->asInteger() < 0 || percent->asInteger() > 100)
        return say({"成就：%1不在0到100%之间", "host achievements: %1 is not 0 to 100 percent"},
                   {n});
    // Must come before the push, or the entry would find itself. From here `n` goes into messages
    // unquoted, as isHostName has limited it to letters and digits.
    if (seen(n, false))
        return say({"成就：%1出现了两次", "host achievements: %1 appears twice"}, {n});
    out_.achievements.push_back({n, percent->asInteger(), shown->asBool()});
    return "";
}

std::string HostPartReader::leaderboard(const JsonValue& b) {
    const JsonValue* board = member(b, "board", JsonValue::Kind::String);
    const JsonValue* score = member(b, "score", JsonValue::Kind::Integer);
    // As with achievements, the exact size rules out extra members.
    if (b.size() != 2 || board == nullptr || score == nullptr)
        return say({"排行榜：有一项不是{board, score}的形式",
                    "host leaderboards: an entry not of the form {board, score}"});
    const std::string& n = board->asString();
    if (!isHostName(n))
        return say(
            {"排行榜：%1不是游戏的排行榜", "host leaderboards: the board %1 is not the game's"},
            {quotedForMessage(n)});
    // A score is a stored counter, one more for the all-clear board.
    if (score->asInteger() < 0 || score->asInteger() > kMaxInt + 1)
        return say({"排行榜：%1的分数超出了范围", "host leaderboards: %1 has a score out of range"},
                   {n});
    if (seen(n, true))
        return say({"排行榜：%1出现了两次", "host leaderboards: %1 appears twice"}, {n});
    out_.leaderboards.push_back({n, score->asInteger()});
    return "";
}

}  // namespace tidemew::save
