#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tidemew::save {

// A JSON value as the save file uses it: null, true/false, whole numbers (64-bit), UTF-8 text,
// arrays and objects. Object members are kept sorted by name (bytewise) and names are unique, so
// the canonical text of a value is fixed by its contents alone.
class JsonValue {
  public:
    enum class Kind { Null, Bool, Integer, String, Array, Object };

    JsonValue() = default;
    static JsonValue boolean(bool b);
    static JsonValue integer(int64_t n);
    static JsonValue string(std::string s);
    static JsonValue array();
    static JsonValue object();

    Kind kind() const { return kind_; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool asBool() const { return integer_ != 0; }
    int64_t asInteger() const { return integer_; }
    const std::string& asString() const { return text_; }

    // Array elements, or object member values in name order.
    const std::vector<JsonValue>& items() const { return items_; }
    // Object member names, sorted; parallel to items().
    const std::vector<std::string>& names() const { return names_; }
    size_t size() const { return items_.size(); }

    void push(JsonValue v);
    // Adds or replaces a member; false (and nothing changed) when this is not an object.
    bool set(const std::string& name, JsonValue v);
    bool has(const std::string& name) const { return find(name) != nullptr; }
    const JsonValue* find(const std::string& name) const;
    bool erase(const std::string& name);

    // No spaces, members in name order, only the escapes JSON requires: the checksummed form.
    std::string canonical() const;
    // The same with line breaks and two-space indents; arrays and objects that hold only
    // scalars stay on one line.
    std::string pretty() const;

  private:
    void writeCanonical(std::string& out) const;
    void writePretty(std::string& out, int depth) const;
    void writeFlat(std::string& out) const;
    bool holdsOnlyScalars() const;
    size_t lowerBound(const std::string& name) const;

    Kind kind_ = Kind::Null;
    int64_t integer_ = 0;
    std::string text_;
    std::vector<std::string> names_;
    std::vector<JsonValue> items_;
};

// A text from a file as a message may show it: quoted and escaped like a JSON string (so it can
// never break the message's line), and cut to a few dozen bytes.
std::string quotedForMessage(const std::string& s);

}  // namespace tidemew::save
