/*
 * Builds, edits and prints JSON trees. A value's kind decides which fields count: integer_ serves
 * whole numbers and booleans, text_ serves strings, and items_ holds array elements or member
 * values. In an object names_ runs parallel to items_ and stays sorted, which set and erase
 * preserve and lowerBound relies on for its binary search. Printing recurses through the tree,
 * with canonical as the compact form and pretty choosing per container between one line and
 * several.
 */
#include "transfer/JsonValue.h"

#include <algorithm>

#include "util/JsonText.h"

namespace tidemew::save {

JsonValue JsonValue::boolean(bool b) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    // Stored as 0 or 1 in the integer field, which asBool and writeCanonical test against zero.
    v.integer_ = b ? 1 : 0;
    return v;
}

JsonValue JsonValue::integer(int64_t n) {
    JsonValue v;
    v.kind_ = Kind::Integer;
    v.integer_ = n;
    return v;
}

JsonValue JsonValue::string(std::string s) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(s);
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

// On anything but an array the value is dropped without a report, unlike set, which returns false.
void JsonValue::push(JsonValue v) {
    if (kind_ == Kind::Array) items_.push_back(std::move(v));
}

// Index of the first name not less than `name`: its place if present, else where it must be
// inserted. It can equal names_.size(), so callers check that before indexing.
size_t JsonValue::lowerBound(const std::string& name) const {
    return static_cast<size_t>(std::lower_bound(names_.begin(), names_.end(), name) -
                               names_.begin());
}

bool JsonValue::set(const std::string& name, JsonValue v) {
    if (kind_ != Kind::Object) return false;
    const size_t at = lowerBound(name);
    if (at < names_.size() && names_[at] == name) {
        items_[at] = std::move(v);
        return true;
    }
    // Both vectors grow at the same index to stay parallel. Setting "b" among "a" and "c" gives
    // index 1, so the order becomes a, b, c.
    names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), name);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(v));
    return true;
}

// The pointer leads into items_, so a later set or erase on this object can invalidate it.
const JsonValue* JsonValue::find(const std::string& name) const {
    if (kind_ != Kind::Object) return nullptr;
    const size_t at = lowerBound(name);
    if (at >= names_.size() || names_[at] != name) return nullptr;
    return &items_[at];
}

bool JsonValue::erase(const std::string& name) {
    // Also covers a value that is not an object, for which find returns null. Past this line the
    // index is known to be a real member.
    if (find(name) == nullptr) return false;
    const auto at = static_cast<std::ptrdiff_t>(lowerBound(name));
    names_.erase(names_.begin() + at);
    items_.erase(items_.begin() + at);
    return true;
}

// The limit of 40 counts bytes before quoting and escaping, so the result can be longer. If a
// three-byte character starts at byte 39, byte 40 is a continuation byte and the cut moves back to
// 39, dropping the character whole.
std::string quotedForMessage(const std::string& s) {
    constexpr size_t kShown = 40;
    if (s.size() <= kShown) {
        std::string out;
        util::appendJsonString(out, s);
        return out;
    }
    // Cut before a continuation byte never splits a character.
    size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    std::string out;
    util::appendJsonString(out, s.substr(0, cut));
    // The dots stand outside the closing quote, so they can't be taken for part of the text.
    return out + "...";
}

std::string JsonValue::canonical() const {
    std::string out;
    writeCanonical(out);
    return out;
}

// Scalars return from the switch; arrays and objects share the loop below, differing only in
// brackets and names.
void JsonValue::writeCanonical(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += integer_ != 0 ? "true" : "false";
            return;
        case Kind::Integer:
            out += std::to_string(integer_);
            return;
        case Kind::String:
            util::appendJsonString(out, text_);
            return;
        case Kind::Array:
        case Kind::Object:
            break;
    }
    const bool object = kind_ == Kind::Object;
    out += object ? '{' : '[';
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) out += ',';
        if (object) {
            util::appendJsonString(out, names_[i]);
            out += ':';
        }
        items_[i].writeCanonical(out);
    }
    out += object ? '}' : ']';
}

// True for empty containers and for scalars too, as their items_ is empty. writePretty relies on
// this to send scalars to writeFlat.
bool JsonValue::holdsOnlyScalars() const {
    return std::none_of(items_.begin(), items_.end(),
                        [](const JsonValue& v) { return v.isArray() || v.isObject(); });
}

std::string JsonValue::pretty() const {
    std::string out;
    writePretty(out, 0);
    out += '\n';
    return out;
}

// One line, with a space after each separator; a scalar's text is its canonical one.
void JsonValue::writeFlat(std::string& out) const {
    if (!isArray() && !isObject()) {
        writeCanonical(out);
        return;
    }
    const bool object = isObject();
    out += object ? '{' : '[';
    for (size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) out += ", ";
        if (object) {
            util::appendJsonString(out, names_[i]);
            out += ": ";
        }
        items_[i].writeFlat(out);
    }
    out += object ? '}' : ']';
}

// Writes no indent before its own first character, because the caller has already placed it after
// an indent or a name. An object with "a" holding 1 and 2 becomes `{`, then `  "a": [1, 2]`, then
// `}` on three lines.
void JsonValue::writePretty(std::string& out, int depth) const {
    if (holdsOnlyScalars()) {
        writeFlat(out);
        return;
    }
    const bool object = isObject();
    // Members sit one level deeper than the brackets: at depth 1 they get 4 spaces and the closing
    // bracket gets 2.
    const std::string indent(static_cast<size_t>(2 * (depth + 1)), ' ');
    out += object ? "{\n" : "[\n";
    for (size_t i = 0; i < items_.size(); ++i) {
        out += indent;
        if (object) {
            util::appendJsonString(out, names_[i]);
            out += ": ";
        }
        items_[i].writePretty(out, depth + 1);
        // No comma after the last item, as JsonReader refuses one there.
        out += i + 1 < items_.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(2 * depth), ' ');
    out += object ? '}' : ']';
}

}  // namespace tidemew::save
