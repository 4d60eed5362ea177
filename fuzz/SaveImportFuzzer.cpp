// The save file reader on arbitrary bytes: no crash, a refusal is one line and gives nothing, and
// an accepted save holds only values the game writes and survives being written and read again
// unchanged. The checksum would keep almost every input from the checks behind it, so for half
// the inputs (first byte odd) a JSON document gets a fresh checksum before it is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "transfer/JsonReader.h"
#include "transfer/SaveFile.h"
#include "transfer/Sha256.h"

namespace {

using tidemew::save::JsonReader;
using tidemew::save::JsonValue;
using tidemew::save::SaveFile;
using tidemew::save::SaveKeyRules;

const SaveKeyRules& rules() {
    static const SaveKeyRules r({41, 9, 9, 8});
    return r;
}

std::string resealed(const std::string& text) {
    JsonReader::Result json = JsonReader::read(text);
    if (!json.ok || !json.value.isObject()) return text;
    json.value.erase("checksum");
    json.value.set("checksum",
                   JsonValue::string(tidemew::save::Sha256::hex(json.value.canonical())));
    return json.value.pretty();
}

void checkAccepted(const SaveFile::ReadResult& r) {
    for (const tidemew::save::SaveEntry& e : r.data.entries) {
        const SaveKeyRules::Rule rule = rules().ruleFor(e.key);
        fuzzCheck(rule.kind != SaveKeyRules::Kind::Foreign, "a foreign key was kept");
        fuzzCheck(rule.type == e.type, "a key of the wrong type was kept");
        if (e.type == SaveKeyRules::Type::Text) {
            fuzzCheck(rules().checkText(e.key, e.text).empty(), "a text the game never writes");
        } else {
            fuzzCheck(rules().checkNumber(rule, e.number).empty(), "a number out of range");
        }
    }
    const std::string again = SaveFile::write(r.data);
    const SaveFile::ReadResult back = SaveFile::read(again, rules());
    fuzzCheck(back.ok, "a written save does not read back");
    fuzzCheck(SaveFile::write(back.data) == again, "a save changes when written again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) != 0) text = resealed(text);
    const SaveFile::ReadResult r = SaveFile::read(text, rules());
    if (!r.ok) {
        fuzzCheck(!r.error.empty() && r.error.find('\n') == std::string::npos,
                  "a refusal that is not one line");
        fuzzCheck(r.data.entries.empty() && r.ignoredKeys.empty(), "a refusal that gives data");
        return 0;
    }
    checkAccepted(r);
    return 0;
}
