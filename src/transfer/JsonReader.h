#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "transfer/JsonValue.h"

namespace tidemew::save {

// Reads one JSON text (RFC 8259) strictly: the whole input must be well-formed UTF-8, numbers
// must be whole and fit 64 bits, object names must be unique, nesting is bounded, and nothing
// but white space may follow the value. Errors name the line they were found on.
class JsonReader {
  public:
    struct Result {
        bool ok = false;
        JsonValue value;
        std::string error;
    };

    static constexpr int kMaxDepth = 16;

    static Result read(std::string_view text);

  private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool value(JsonValue& out, int depth);
    bool objectValue(JsonValue& out, int depth);
    bool arrayValue(JsonValue& out, int depth);
    // After a member or an item: true at the list's closing bracket (`done`) or past a comma,
    // false (failed) on anything else.
    bool nextInList(char close, bool& done);
    bool stringValue(std::string& out);
    bool escape(std::string& out);
    bool hex4(uint32_t& out);
    bool numberValue(JsonValue& out);
    bool literal(std::string_view word, JsonValue v, JsonValue& out);
    void skipSpace();
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool fail(const std::string& why);

    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace tidemew::save
