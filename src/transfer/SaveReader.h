#pragma once
#include <string>

#include "transfer/JsonValue.h"
#include "transfer/SaveFile.h"
#include "transfer/SaveKeyRules.h"

namespace tidemew::save {

// Checks a parsed save document part by part: its format and version, then its checksum, then
// its members, its time of writing, every store key and the host part.
class SaveReader {
  public:
    SaveReader(const SaveKeyRules& rules, SaveFile::ReadResult& out) : rules_(rules), out_(out) {}
    // True with the data filled in, or false with the one-line reason in `out.error`.
    bool document(const JsonValue& doc);

  private:
    bool fail(const std::string& why);
    bool formatAndVersion(const JsonValue& doc);
    bool checksum(const JsonValue& doc);
    bool members(const JsonValue& doc);
    bool notes(const JsonValue& doc);
    bool written(const JsonValue& doc);
    bool store(const JsonValue& keys);
    bool entry(const std::string& key, const JsonValue& v);
    bool host(const JsonValue& host);

    const SaveKeyRules& rules_;
    SaveFile::ReadResult& out_;
};

}  // namespace tidemew::save
