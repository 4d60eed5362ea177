#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/SaveData.h"
#include "transfer/SaveKeyRules.h"

namespace tidemew::save {

// The save file: UTF-8 JSON of the form
//   {"format": "tidemew-save", "version": 1, "written": EPOCH,
//    "store": {KEY: {"type": "int"|"text"|"time", "value": ...}, ...},
//    "host": {"cans": N, "achievements": [{"name", "percent", "shown"}], "leaderboards":
//             [{"board", "score"}]},
//    "checksum": HEX}
// where the checksum is the SHA-256 of the canonical text (JsonValue::canonical) of the
// document without its "checksum" member. Reading checks everything before it gives anything.
class SaveFile {
  public:
    static constexpr const char* kFormat = "tidemew-save";
    static constexpr int64_t kVersion = 1;
    // A real save is a few kilobytes; anything past this is refused unread.
    static constexpr size_t kMaxBytes = 1024 * 1024;
    static constexpr size_t kMaxKeys = 4096;
    static constexpr size_t kMaxHostEntries = 256;

    struct ReadResult {
        bool ok = false;
        std::string error;  // one line, when refused
        SaveData data;
        std::vector<std::string> ignoredKeys;  // unknown keys that are not the game's
    };

    static std::string write(const SaveData& data);
    static ReadResult read(std::string_view text, const SaveKeyRules& rules);
    // "tidemew-save-YYYYMMDD-HHMMSS.json" for that calendar time.
    static std::string fileName(const std::tm& when);

    static const char* typeName(SaveKeyRules::Type type);
};

}  // namespace tidemew::save
