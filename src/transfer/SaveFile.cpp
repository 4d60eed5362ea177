/*
 * Builds the JSON text of a save from a SaveData, and reads such text back into one. write()
 * assembles the document member by member and adds the checksum last, over all that was set before
 * it. read() makes the cheap checks first (size, emptiness, JSON syntax), then hands the parsed
 * document to SaveReader, which works on the same ReadResult. A refused text gives back an error
 * and no data.
 */
#include "transfer/SaveFile.h"

#include <cstdio>

#include "transfer/JsonReader.h"
#include "transfer/JsonValue.h"
#include "transfer/SaveReader.h"
#include "transfer/Sha256.h"
#include "transfer/TransferTexts.h"

namespace tidemew::save {

namespace {

using Type = SaveKeyRules::Type;

JsonValue entryJson(const SaveEntry& e) {
    JsonValue v = JsonValue::object();
    v.set("type", JsonValue::string(SaveFile::typeName(e.type)));
    // Time shares the number field with Int, so only Text takes its value from text.
    v.set("value", e.type == Type::Text ? JsonValue::string(e.text) : JsonValue::integer(e.number));
    return v;
}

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

}  // namespace

const char* SaveFile::typeName(SaveKeyRules::Type type) {
    // These words are part of the file format. There is no default case, so a compiler that warns
    // about unhandled enumerators points here when a Type is added.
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
    // Left out rather than written empty, so that an import can tell a missing host part, where it
    // keeps its own, from a real one with 0 cans.
    if (data.hasHost) doc.set("host", hostJson(data.host));
    if (!data.notes.empty()) {
        JsonValue notes = JsonValue::array();
        for (const std::string& n : data.notes) notes.push(JsonValue::string(n));
        doc.set("notes", std::move(notes));
    }
    // This has to stay the last member set: canonical() runs before "checksum" is added, and a
    // member set later would not be covered. The digest is of the canonical text, not of the
    // pretty text returned, so hashing the file's bytes does not reproduce it.
    doc.set("checksum", JsonValue::string(Sha256::hex(doc.canonical())));
    return doc.pretty();
}

SaveFile::ReadResult SaveFile::read(std::string_view text, const SaveKeyRules& rules) {
    ReadResult r;
    // Exactly 1048576 bytes still pass; one more is refused before any parsing.
    if (text.size() > kMaxBytes) {
        r.error = transfer::say({"文件太大，不是存档（%1字节，最多%2字节）",
                                 "the file is too large for a save (%1 bytes, at most %2)"},
                                {std::to_string(text.size()), std::to_string(kMaxBytes)});
        return r;
    }
    if (text.empty()) {
        r.error = transfer::say({"文件是空的", "the file is empty"});
        return r;
    }
    JsonReader::Result json = JsonReader::read(text);
    if (!json.ok) {
        r.error =
            transfer::say({"不是可以读取的存档：%1", "not a readable save: %1"}, {json.error});
        return r;
    }
    SaveReader reader(rules, r);
    r.ok = reader.document(json.value);
    if (!r.ok) {
        // The reader may have filled some of this before it met the fault, so only the error is
        // left for the caller.
        r.data = SaveData{};
        r.ignoredKeys.clear();
    }
    return r;
}

std::string SaveFile::fileName(const std::tm& when) {
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 202403. A usual date makes
    // 33 characters, well within buf.
    std::snprintf(buf, sizeof buf, "tidemew-save-%04d%02d%02d-%02d%02d%02d.json",
                  when.tm_year + 1900, when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min,
                  when.tm_sec);
    return buf;
}

}  // namespace tidemew::save
