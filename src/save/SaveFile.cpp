/*
 * Turns the save data into JSON text and back, with a SHA-256 sum that ties the two directions
 * together. write builds the document and adds the sum last; read limits the size, parses the text
 * and hands the result to Reader. Reader goes through the document in a fixed order, stops at the
 * first check that fails and fills the caller's ReadResult as it goes. Because of that, read
 * empties the result again after a failure, so a caller gets either a complete save or just a
 * reason.
 */
#include "save/SaveFile.h"

#include <cstdio>
#include <limits>

#include "save/JsonReader.h"
#include "save/JsonValue.h"
#include "save/Sha256.h"

namespace tidemew::save {

namespace {

using Type = SaveKeyRules::Type;
// Held in 64 bits so that the limit for scores, kMaxInt + 1, does not overflow.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// Int and Time both go out as plain integers, and the type name tells them apart. Reader::entry
// accepts exactly these two members, so a third one here would make each written key unreadable.
JsonValue entryJson(const SaveEntry& e) {
    JsonValue v = JsonValue::object();
    v.set("type", JsonValue::string(SaveFile::typeName(e.type)));
    v.set("value", e.type == Type::Text ? JsonValue::string(e.text) : JsonValue::integer(e.number));
    return v;
}

// Reader::host, achievement and leaderboard refuse unknown or extra members, so a change to the
// names or the number of members here has to be made there as well.
JsonValue hostJson(const HostPart& host) {
    JsonValue achievements = JsonValue::array();
    for (const HostAchievement& a : host.achievements) {
        JsonValue v = JsonValue::object();
        v.set("name", JsonValue::string(a.name));
        v.set("percent", JsonValue::integer(a.percent));
        v.set("shown", JsonValue::boolean(a.shown));
        achievements.push(std::move(v));
    }
    JsonValue boards = JsonValue::array();
    for (const HostLeaderboard& b : host.leaderboards) {
        JsonValue v = JsonValue::object();
        v.set("board", JsonValue::string(b.board));
        v.set("score", JsonValue::integer(b.score));
        boards.push(std::move(v));
    }
    JsonValue v = JsonValue::object();
    v.set("cans", JsonValue::integer(host.cans));
    v.set("achievements", std::move(achievements));
    v.set("leaderboards", std::move(boards));
    return v;
}

// Reading: every check either passes or sets the one-line reason and returns false.
class Reader {
  public:
    // Both references are kept, so the rules and the result must outlive the reader.
    Reader(const SaveKeyRules& rules, SaveFile::ReadResult& out) : rules_(rules), out_(out) {}

    // Format and version are judged before the checksum, so a file of another kind or version gets
    // its own message and not one about damage. The order of the chain matters too: members proves
    // that store and host are there and are objects, and && stops before the two find results are
    // dereferenced if it fails.
    bool document(const JsonValue& doc) {
        if (!doc.isObject()) return fail("not a Tidemew save (no JSON object)");
        const JsonValue* format = doc.find("format");
        if (format == nullptr || !format->isString() || format->asString() != SaveFile::kFormat)
            return fail("not a Tidemew save (format is not \"tidemew-save\")");
        const JsonValue* version = doc.find("version");
        if (version == nullptr || !version->isInteger()) return fail("the save has no version");
        if (version->asInteger() != SaveFile::kVersion)
            return fail("save format version " + std::to_string(version->asInteger()) +
                        " is not one this Tidemew reads (it reads version 1)");
        return checksum(doc) && members(doc) && written(doc) && store(*doc.find("store")) &&
               host(*doc.find("host"));
    }

  private:
    bool fail(const std::string& why) {
        out_.error = why;
        return false;
    }

    bool checksum(const JsonValue& doc) {
        const JsonValue* sum = doc.find("checksum");
        if (sum == nullptr || !sum->isString()) return fail("the save has no checksum");
        // The sum was taken before it was added to the document, so it is removed from a copy
        // before hashing. Hashing the canonical form of the parsed value, not the text, means that
        // changed spacing or line breaks do not break the match.
        JsonValue body = doc;
        body.erase("checksum");
        if (Sha256::hex(body.canonical()) != sum->asString())
            return fail("the checksum does not match: the file was changed or damaged");
        return true;
    }

    bool members(const JsonValue& doc) {
        for (const std::string& name : doc.names()) {
            const bool known = name == "format" || name == "version" || name == "written" ||
                               name == "store" || name == "host" || name == "checksum";
            if (!known) return fail("the save has an unknown part " + quotedForMessage(name));
        }
        if (!doc.has("store") || !doc.find("store")->isObject())
            return fail("the save has no store keys");
        if (!doc.has("host") || !doc.find("host")->isObject())
            return fail("the save has no host part");
        return true;
    }

    // Both ends are accepted: 0 and kLatestTime itself are valid times.
    bool written(const JsonValue& doc) {
        const JsonValue* w = doc.find("written");
        if (w == nullptr || !w->isInteger() || w->asInteger() < 0 ||
            w->asInteger() > SaveKeyRules::kLatestTime)
            return fail("the save has no valid time of writing");
        out_.data.written = w->asInteger();
        return true;
    }

    bool store(const JsonValue& keys) {
        if (keys.size() > SaveFile::kMaxKeys)
            return fail("the save has too many keys (" + std::to_string(keys.size()) + ")");
        // Names and items run in parallel: the item at i is the value of the name at i.
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!entry(keys.names()[i], keys.items()[i])) return false;
        }
        return true;
    }

    // Checks one stored key against its rule and appends it to the result. The rule, not the file,
    // decides the type, and the type named in the file merely has to agree with it.
    bool entry(const std::string& key, const JsonValue& v) {
        const SaveKeyRules::Rule rule = rules_.ruleFor(key);
        // A key the rules do not know is noted and skipped before its value is looked at, so even
        // a malformed value there does not fail the save.
        if (rule.kind == SaveKeyRules::Kind::Foreign) {
            out_.ignoredKeys.push_back(key);
            return true;
        }
        // A value that is no object leaves both pointers null and so fails the same test as a
        // missing member.
        const JsonValue* type = v.isObject() ? v.find("type") : nullptr;
        const JsonValue* value = v.isObject() ? v.find("value") : nullptr;
        if (type == nullptr || value == nullptr || v.size() != 2 || !type->isString())
            return fail("key " + key + ": not of the form {\"type\", \"value\"}");
        const std::string want = SaveFile::typeName(rule.type);
        // The first comparison catches text under a number rule and a non-string under a text
        // rule. The second is needed for a value that is neither: true under an int rule passes
        // the first (false on both sides) and is stopped here.
        if (type->asString() != want || (rule.type == Type::Text) != value->isString() ||
            (rule.type != Type::Text && !value->isInteger()))
            return fail("key " + key + ": the game stores it as " + want);
        SaveEntry e{key, rule.type, 0, ""};
        // Both rule checks answer with a reason, and an empty one means the value is accepted.
        std::string why;
        if (rule.type == Type::Text) {
            e.text = value->asString();
            why = rules_.checkText(key, e.text);
        } else {
            e.number = value->asInteger();
            why = rules_.checkNumber(rule, e.number);
        }
        if (!why.empty()) return fail("key " + key + ": " + why);
        out_.data.entries.push_back(std::move(e));
        return true;
    }

    bool host(const JsonValue& h) {
        for (const std::string& name : h.names()) {
            if (name != "cans" && name != "achievements" && name != "leaderboards")
                return fail("the host part has an unknown member " + quotedForMessage(name));
        }
        const JsonValue* cans = h.find("cans");
        if (cans == nullptr || !cans->isInteger() || cans->asInteger() < 0 ||
            cans->asInteger() > kMaxInt)
            return fail("host cans: not a balance from 0 to " + std::to_string(kMaxInt));
        out_.data.host.cans = cans->asInteger();
        return list(h, "achievements") && list(h, "leaderboards");
    }

    // Shared by both host lists: the name selects the check for the items, and a name other than
    // "achievements" is handled as leaderboards. An empty list passes; a missing one does not.
    bool list(const JsonValue& h, const std::string& name) {
        const JsonValue* l = h.find(name);
        if (l == nullptr || !l->isArray()) return fail("host " + name + ": not a list");
        if (l->size() > SaveFile::kMaxHostEntries) return fail("host " + name + ": too many");
        for (const JsonValue& item : l->items()) {
            const bool ok = name == "achievements" ? achievement(item) : leaderboard(item);
            if (!ok) return false;
        }
        return true;
    }

    bool achievement(const JsonValue& a) {
        const JsonValue* name = a.find("name");
        const JsonValue* percent = a.find("percent");
        const JsonValue* shown = a.find("shown");
        // With exactly three members and all three names found, there is no room for an unknown
        // one.
        const bool shaped = a.size() == 3 && name != nullptr && name->isString() &&
                            percent != nullptr && percent->isInteger() && shown != nullptr &&
                            shown->isBool();
        if (!shaped)
            return fail("host achievements: an entry not of the form {name, percent, shown}");
        if (!isHostName(name->asString()))
            return fail("host achievements: the name " + quotedForMessage(name->asString()) +
                        " is not the game's");
        if (percent->asInteger() < 0 || percent->asInteger() > 100)
            return fail("host achievements: " + name->asString() + " is not 0 to 100 percent");
        // Just the entries accepted so far are compared, so the second of two equal names is the
        // one that fails. The comparison respects case.
        for (const HostAchievement& seen : out_.data.host.achievements) {
            if (seen.name == name->asString())
                return fail("host achievements: " + seen.name + " appears twice");
        }
        out_.data.host.achievements.push_back(
            {name->asString(), percent->asInteger(), shown->asBool()});
        return true;
    }

    bool leaderboard(const JsonValue& b) {
        const JsonValue* board = b.find("board");
        const JsonValue* score = b.find("score");
        const bool shaped = b.size() == 2 && board != nullptr && board->isString() &&
                            score != nullptr && score->isInteger();
        if (!shaped) return fail("host leaderboards: an entry not of the form {board, score}");
        if (!isHostName(board->asString()))
            return fail("host leaderboards: the board " + quotedForMessage(board->asString()) +
                        " is not the game's");
        // A score is a stored counter, one more for the all-clear board.
        if (score->asInteger() < 0 || score->asInteger() > kMaxInt + 1)
            return fail("host leaderboards: " + board->asString() + " has a score out of range");
        for (const HostLeaderboard& seen : out_.data.host.leaderboards) {
            if (seen.board == board->asString())
                return fail("host leaderboards: " + seen.board + " appears twice");
        }
        out_.data.host.leaderboards.push_back({board->asString(), score->asInteger()});
        return true;
    }

    // Host names are the game's achievement and board names: short words of letters and digits.
    static bool isHostName(const std::string& s) {
        // The length is counted in bytes. The ranges below are spelled out so that the result does
        // not depend on the locale, and the bytes of accented letters in UTF-8 fall outside them.
        if (s.empty() || s.size() > SaveKeyRules::kLongestKey) return false;
        for (char c : s) {
            const bool ok =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!ok) return false;
        }
        return true;
    }

    const SaveKeyRules& rules_;
    SaveFile::ReadResult& out_;
};

}  // namespace

// These words are part of the file format: entryJson writes them and Reader::entry compares
// against them, so renaming one makes existing saves unreadable.
const char* SaveFile::typeName(SaveKeyRules::Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Text:
            return "text";
        case Type::Time:
            return "time";
    }
    return "int";
}

std::string SaveFile::write(const SaveData& data) {
    JsonValue keys = JsonValue::object();
    for (const SaveEntry& e : data.entries) keys.set(e.key, entryJson(e));
    JsonValue doc = JsonValue::object();
    doc.set("format", JsonValue::string(kFormat));
    doc.set("version", JsonValue::integer(kVersion));
    doc.set("written", JsonValue::integer(data.written));
    doc.set("store", std::move(keys));
    doc.set("host", hostJson(data.host));
    // The argument is worked out before set adds the member, so the sum covers everything but
    // itself, which is the body Reader::checksum rebuilds.
    doc.set("checksum", JsonValue::string(Sha256::hex(doc.canonical())));
    return doc.pretty();
}

SaveFile::ReadResult SaveFile::read(std::string_view text, const SaveKeyRules& rules) {
    ReadResult r;
    // Tested before parsing, so an oversized text costs no parsing work; a text of exactly
    // kMaxBytes is still read.
    if (text.size() > kMaxBytes) {
        r.error = "the file is too large for a save (" + std::to_string(text.size()) +
                  " bytes, at most " + std::to_string(kMaxBytes) + ")";
        return r;
    }
    if (text.empty()) {
        r.error = "the file is empty";
        return r;
    }
    JsonReader::Result json = JsonReader::read(text);
    if (!json.ok) {
        r.error = "not a readable save: " + json.error;
        return r;
    }
    Reader reader(rules, r);
    r.ok = reader.document(json.value);
    // A failure can come late, for example in the host part after all store keys were taken over.
    // Clearing keeps half a save from reaching the caller; the error text stays.
    if (!r.ok) {
        r.data = SaveData{};
        r.ignoredKeys.clear();
    }
    return r;
}

std::string SaveFile::fileName(const std::tm& when) {
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, so 130 and 0 print as 2030 and 01. The
    // zero-padded fields, largest unit first, make names sort by time.
    std::snprintf(buf, sizeof buf, "tidemew-save-%04d%02d%02d-%02d%02d%02d.json",
                  when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                  when.tm_sec);
    return buf;
}

}  // namespace tidemew::save
