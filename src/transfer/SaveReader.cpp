/*
 * Checks a parsed save stage by stage and copies what passes into the result object the caller
 * supplied. The stages form one short-circuit chain: the first to fail leaves its reason in the
 * error and the rest do not run. The order matters, since the store and host stages use members
 * that an earlier stage has proved to be objects. Entries, notes and ignored keys are added as
 * they are read, so a refused save can leave the result partly filled and its data counts only
 * when the answer is true.
 */
#include "transfer/SaveReader.h"

#include "transfer/HostPartReader.h"
#include "transfer/Sha256.h"
#include "transfer/TransferTexts.h"

namespace tidemew::save {

namespace {

using transfer::say;
using Type = SaveKeyRules::Type;

// A time is held as an integer too, so only Text asks for a string.
bool holdsType(const JsonValue& value, Type type) {
    return type == Type::Text ? value.isString() : value.isInteger();
}

}  // namespace

// Returns false so that a check can record its reason and stop in one statement.
bool SaveReader::fail(const std::string& why) {
    out_.error = why;
    return false;
}

bool SaveReader::document(const JsonValue& doc) {
    if (!doc.isObject())
        return fail(
            say({"不是Tidemew的存档（没有JSON对象）", "not a Tidemew save (no JSON object)"}));
    // A save of another version gets the version message even if its checksum would not match
    // either. members() must run before the last two steps: it proves that "store" is there and
    // sets hasHost, which decides whether "host" is looked up at all.
    return formatAndVersion(doc) && checksum(doc) && members(doc) && written(doc) && notes(doc) &&
           store(*doc.find("store")) && (!out_.data.hasHost || host(*doc.find("host")));
}

bool SaveReader::formatAndVersion(const JsonValue& doc) {
    const JsonValue* format = doc.find("format");
    if (format == nullptr || !format->isString() || format->asString() != SaveFile::kFormat)
        return fail(say({"不是Tidemew的存档（format不是\"tidemew-save\"）",
                         "not a Tidemew save (format is not \"tidemew-save\")"}));
    const JsonValue* version = doc.find("version");
    if (version == nullptr || !version->isInteger())
        return fail(say({"存档没有版本号", "the save has no version"}));
    if (version->asInteger() == SaveFile::kVersion) return true;
    return fail(say({"这个Tidemew读不了第%1版的存档格式（只能读第1版）",
                     "save format version %1 is not one this Tidemew reads (it reads version 1)"},
                    {std::to_string(version->asInteger())}));
}

bool SaveReader::checksum(const JsonValue& doc) {
    const JsonValue* sum = doc.find("checksum");
    if (sum == nullptr || !sum->isString())
        return fail(say({"存档没有校验和", "the save has no checksum"}));
    // The sum cannot cover itself, so it is removed from a copy and `doc` stays whole for the
    // later stages. The hash is over the canonical text of the parsed document, not the bytes of
    // the file, so a writer must hash that same form. The comparison is exact, and Sha256::hex
    // gives lowercase digits.
    JsonValue body = doc;
    body.erase("checksum");
    if (Sha256::hex(body.canonical()) == sum->asString()) return true;
    return fail(say({"校验和不一致：文件被改动过或已损坏",
                     "the checksum does not match: the file was changed or damaged"}));
}

bool SaveReader::members(const JsonValue& doc) {
    // An unknown part at the top level refuses the whole save, unlike a foreign key inside the
    // store, which is only left out.
    for (const std::string& name : doc.names()) {
        const bool known = name == "format" || name == "version" || name == "written" ||
                           name == "store" || name == "host" || name == "checksum" ||
                           name == "notes";
        if (!known)
            return fail(say({"存档中有未知的部分%1", "the save has an unknown part %1"},
                            {quotedForMessage(name)}));
    }
    if (!doc.has("store") || !doc.find("store")->isObject())
        return fail(say({"存档中没有游戏的键", "the save has no store keys"}));
    out_.data.hasHost = doc.has("host");
    if (out_.data.hasHost && !doc.find("host")->isObject())
        return fail(say(
            {"存档中罐头、成就和排行榜的部分不是对象", "the save's host part is not an object"}));
    return true;
}

// The notes are optional, and an empty list passes.
bool SaveReader::notes(const JsonValue& doc) {
    const JsonValue* notes = doc.find("notes");
    if (notes == nullptr) return true;
    if (!notes->isArray())
        return fail(say({"存档的备注不是列表", "the save's notes are not a list"}));
    for (const JsonValue& n : notes->items()) {
        if (!n.isString())
            return fail(say({"存档的备注不全是文本", "the save's notes are not all texts"}));
        out_.data.notes.push_back(n.asString());
    }
    return true;
}

// The time is required and may be anything from 0 to kLatestTime, both included.
bool SaveReader::written(const JsonValue& doc) {
    const JsonValue* w = doc.find("written");
    if (w == nullptr || !w->isInteger() || w->asInteger() < 0 ||
        w->asInteger() > SaveKeyRules::kLatestTime)
        return fail(say({"存档没有有效的写入时间", "the save has no valid time of writing"}));
    out_.data.written = w->asInteger();
    return true;
}

bool SaveReader::store(const JsonValue& keys) {
    if (keys.size() > SaveFile::kMaxKeys)
        return fail(say({"存档中的键太多（%1个）", "the save has too many keys (%1)"},
                        {std::to_string(keys.size())}));
    // names() and items() are read as parallel lists: the same position gives a key and its value.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!entry(keys.names()[i], keys.items()[i])) return false;
    }
    return true;
}

// Keys of the game must have the game's type and a value the game writes; keys that are not
// the game's are left out, whatever they hold.
bool SaveReader::entry(const std::string& key, const JsonValue& v) {
    const SaveKeyRules::Rule rule = rules_.ruleFor(key);
    if (rule.kind == SaveKeyRules::Kind::Foreign) {
        out_.ignoredKeys.push_back(key);
        return true;
    }
    // find is called only on an object; anything else leaves both pointers null and is refused
    // below. The size test rules out a third member beside the two.
    const JsonValue* type = v.isObject() ? v.find("type") : nullptr;
    const JsonValue* value = v.isObject() ? v.find("value") : nullptr;
    if (type == nullptr || value == nullptr || v.size() != 2 || !type->isString())
        return fail(say({"键%1：不是{\"type\", \"value\"}的形式",
                         "key %1: not of the form {\"type\", \"value\"}"},
                        {key}));
    const std::string want = SaveFile::typeName(rule.type);
    // Both the stated type and the JSON value must agree with the rule, so a number written as a
    // string is refused even under the right type name.
    if (type->asString() != want || !holdsType(*value, rule.type))
        return fail(say({"键%1：游戏把它存为%2", "key %1: the game stores it as %2"}, {key, want}));
    SaveEntry e{key, rule.type, 0, ""};
    if (rule.type == Type::Text)
        e.text = value->asString();
    else
        e.number = value->asInteger();
    // Only the field that fits the rule's type was filled above, so each type must go to its own
    // check.
    const std::string why = rule.type == Type::Text ? rules_.checkText(key, e.text)
                                                    : rules_.checkNumber(rule, e.number);
    if (!why.empty()) return fail(say({"键%1：%2", "key %1: %2"}, {key, why}));
    out_.data.entries.push_back(std::move(e));
    return true;
}

bool SaveReader::host(const JsonValue& host) {
    const std::string why = HostPartReader::read(host, out_.data.host);
    // An empty reason means the host part was read; otherwise the reason becomes the error of the
    // whole save.
    return why.empty() || fail(why);
}

}  // namespace tidemew::save
