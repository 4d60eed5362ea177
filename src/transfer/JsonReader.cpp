/*
 * A recursive descent parser that turns JSON text into a JsonValue tree. The static read checks
 * the encoding, parses one value and requires the end of the text after it. value looks at the
 * next character and hands over to the method for that kind; objectValue and arrayValue call value
 * again one level deeper. The methods share the position pos_ and the message error_, and return
 * false as soon as something fails, so a failure unwinds to read, which copies the message into
 * the result.
 */
#include "transfer/JsonReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "transfer/TransferTexts.h"
#include "util/Utf8.h"

namespace tidemew::save {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

JsonReader::Result JsonReader::read(std::string_view text) {
    Result r;
    // Checked once for the whole text, which lets stringValue copy bytes above 0x7F without
    // looking at them again.
    if (util::firstInvalidUtf8(text) != std::string_view::npos) {
        r.error = transfer::say({"文件不是有效的UTF-8文本", "the file is not valid UTF-8 text"});
        return r;
    }
    JsonReader reader(text);
    reader.skipSpace();
    if (!reader.value(r.value, 0)) {
        r.error = reader.error_;
        return r;
    }
    reader.skipSpace();
    // Without this, text such as `{} x` would be accepted with its tail ignored.
    if (!reader.atEnd()) {
        reader.fail(transfer::say(
            {"JSON值结束后还有多余的内容", "unexpected text after the end of the JSON value"}));
        r.error = reader.error_;
        return r;
    }
    r.ok = true;
    return r;
}

bool JsonReader::fail(const std::string& why) {
    if (!error_.empty()) return false;
    const size_t upTo = std::min(pos_, text_.size());
    const auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<long>(upTo), '\n');
    error_ = transfer::say({"%1（第%2行）", "%1 (line %2)"}, {why, std::to_string(line)});
    return false;
}

void JsonReader::skipSpace() {
    while (!atEnd()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

// Expects white space to be skipped already. On failure `out` may hold a partly built value.
bool JsonReader::value(JsonValue& out, int depth) {
    // The outermost value has depth 0, so depth 16 is the last one accepted. The limit bounds the
    // recursion here, and so the depth of the tree that JsonValue's recursive writers later walk.
    if (depth > kMaxDepth)
        return fail(transfer::say({"JSON嵌套得太深", "the JSON is nested too deeply"}));
    switch (peek()) {
        case '{':
            return objectValue(out, depth);
        case '[':
            return arrayValue(out, depth);
        case '"': {
            std::string s;
            if (!stringValue(s)) return false;
            out = JsonValue::string(std::move(s));
            return true;
        }
        case 't':
            return literal("true", JsonValue::boolean(true), out);
        case 'f':
            return literal("false", JsonValue::boolean(false), out);
        case 'n':
            return literal("null", JsonValue(), out);
        default:
            break;
    }
    // peek gives '\0' at the end of the text, which matches no case and no digit; atEnd then tells
    // an early end from a wrong character.
    if (peek() == '-' || isDigit(peek())) return numberValue(out);
    return fail(atEnd() ? transfer::say({"文件提前结束了", "the file ends too early"})
                        : transfer::say({"这里应该是一个JSON值", "a JSON value was expected"}));
}

// Compares only the word's own length. For `truex` it succeeds and leaves the `x`, which the
// caller refuses as neither a separator nor the end.
bool JsonReader::literal(std::string_view word, JsonValue v, JsonValue& out) {
    if (text_.substr(pos_, word.size()) != word)
        return fail(transfer::say({"这里应该是一个JSON值", "a JSON value was expected"}));
    pos_ += word.size();
    out = std::move(v);
    return true;
}

// Called with pos_ on the opening brace. The empty object is handled before the loop, because
// inside the loop a name is required: that is how `{"a":1,}` is refused.
bool JsonReader::objectValue(JsonValue& out, int depth) {
    out = JsonValue::object();
    ++pos_;
    skipSpace();
    if (peek() == '}') {
        ++pos_;
        return true;
    }
    for (;;) {
        skipSpace();
        if (peek() != '"')
            return fail(atEnd() ? transfer::say({"文件提前结束了", "the file ends too early"})
                                : transfer::say({"这里应该是一个名称", "a name was expected"}));
        std::string name;
        if (!stringValue(name)) return false;
        // Needed because JsonValue::set would silently replace the earlier member.
        if (out.has(name))
            return fail(transfer::say({"名称%1出现了两次", "the name %1 appears twice"},
                                      {quotedForMessage(name)}));
        skipSpace();
        if (peek() != ':') return fail(transfer::say({"这里应该是':'", "':' was expected"}));
        ++pos_;
        skipSpace();
        JsonValue member;
        if (!value(member, depth + 1)) return false;
        out.set(name, std::move(member));
        bool done = false;
        if (!nextInList('}', done)) return false;
        if (done) break;
    }
    // nextInList stops on the closing bracket without consuming it, so it is stepped over here.
    ++pos_;
    return true;
}

// Works like objectValue without names. After a comma, value must find an item, so `[1,]` fails on
// the bracket.
bool JsonReader::arrayValue(JsonValue& out, int depth) {
    out = JsonValue::array();
    ++pos_;
    skipSpace();
    if (peek() == ']') {
        ++pos_;
        return true;
    }
    for (;;) {
        skipSpace();
        JsonValue item;
        if (!value(item, depth + 1)) return false;
        out.push(std::move(item));
        bool done = false;
        if (!nextInList(']', done)) return false;
        if (done) break;
    }
    ++pos_;
    return true;
}

bool JsonReader::nextInList(char close, bool& done) {
    skipSpace();
    // `done` is set on both outcomes, and only a comma is consumed here.
    done = peek() == close;
    if (done) return true;
    if (peek() != ',')
        return fail(atEnd() ? transfer::say({"文件提前结束了", "the file ends too early"})
                            : transfer::say({"这里应该是','", "',' was expected"}));
    ++pos_;
    return true;
}

// Starts on the opening quote and ends just past the closing one, appending the decoded text to
// `out`.
bool JsonReader::stringValue(std::string& out) {
    ++pos_;
    for (;;) {
        if (atEnd())
            return fail(transfer::say({"文件在一段文本中间结束了", "the file ends inside a text"}));
        const char c = text_[pos_];
        if (c == '"') break;
        // The cast matters where char is signed: bytes of non-ASCII characters would be negative
        // there and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return fail(transfer::say({"文本中有控制字符", "a control character in a text"}));
        if (c == '\\') {
            if (!escape(out)) return false;
            continue;
        }
        out += c;
        ++pos_;
    }
    ++pos_;
    return true;
}

bool JsonReader::escape(std::string& out) {
    ++pos_;
    if (atEnd())
        return fail(transfer::say({"文件在一段文本中间结束了", "the file ends inside a text"}));
    const char c = text_[pos_++];
    // The two strings are parallel: `n` is at index 5 of the first, and index 5 of the second is
    // the newline.
    const std::string_view simple = "\"\\/bfnrt";
    const std::string_view meant = "\"\\/\b\f\n\r\t";
    const size_t k = simple.find(c);
    if (k != std::string_view::npos) {
        out += meant[k];
        return true;
    }
    if (c != 'u') return fail(transfer::say({"文本中有未知的转义", "an unknown escape in a text"}));
    uint32_t cp = 0;
    if (!hex4(cp)) return false;
    // A low half is valid only after a high half, and the branch below consumes that pair whole,
    // so one met here stands alone.
    if (cp >= 0xDC00 && cp <= 0xDFFF)
        return fail(
            transfer::say({"文本中有不成对的代理项转义", "a lone surrogate escape in a text"}));
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        uint32_t low = 0;
        if (text_.substr(pos_, 2) != "\\u")
            return fail(
                transfer::say({"文本中有不成对的代理项转义", "a lone surrogate escape in a text"}));
        pos_ += 2;
        if (!hex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF)
            return fail(
                transfer::say({"文本中有不成对的代理项转义", "a lone surrogate escape in a text"}));
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    if (cp == 0) return fail(transfer::say({"文本中有NUL字符", "a NUL character in a text"}));
    util::appendUtf8(out, cp);
    return true;
}

bool JsonReader::hex4(uint32_t& out) {
    // Checking for all four digits first keeps the reads in the loop within the text.
    if (pos_ + 4 > text_.size())
        return fail(transfer::say({"文件在一段文本中间结束了", "the file ends inside a text"}));
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text_[pos_++];
        uint32_t d = 0;
        if (isDigit(c)) {
            d = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return fail(transfer::say({"文本中有错误的\\u转义", "a bad \\u escape in a text"}));
        }
        // Each digit shifts the earlier ones up by four bits: 00e9 gives 0, 0, 14, then 14 * 16 +
        // 9 = 233.
        out = out * 16 + d;
    }
    return true;
}

// Whole numbers only: a save holds counts, flags and times, never fractions.
bool JsonReader::numberValue(JsonValue& out) {
    const bool negative = peek() == '-';
    if (negative) ++pos_;
    if (!isDigit(peek()))
        return fail(transfer::say({"这里应该是一个数字", "a number was expected"}));
    // A single 0 passes, as does -0, which is stored as 0; 01 is refused.
    if (peek() == '0' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1]))
        return fail(transfer::say({"数字以0开头", "a number with a leading zero"}));
    // Accumulated as a negative value, whose range is one larger.
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t v = 0;
    while (isDigit(peek())) {
        const int d = text_[pos_++] - '0';
        // Tests before multiplying, since signed overflow is undefined. The division rounds toward
        // zero, giving the smallest v that still fits: at v = -922337203685477580 a next digit 8
        // is accepted and reaches the lowest value exactly, while 9 is refused.
        if (v < (lowest + d) / 10)
            return fail(
                transfer::say({"数字太大，超出了存档的范围", "a number too large for a save"}));
        v = v * 10 - d;
    }
    if (peek() == '.' || peek() == 'e' || peek() == 'E')
        return fail(transfer::say({"数字不是整数", "a number that is not a whole number"}));
    // 9223372036854775808 fits only with a minus sign; negating it below would overflow.
    if (!negative && v == lowest)
        return fail(transfer::say({"数字太大，超出了存档的范围", "a number too large for a save"}));
    out = JsonValue::integer(negative ? v : -v);
    return true;
}

}  // namespace tidemew::save
