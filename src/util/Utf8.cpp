/*
 * Decodes and encodes UTF-8 one code point at a time. decodeUtf8 holds all the checks;
 * firstInvalidUtf8 and codePoints both walk a text with it, so they agree on what is well formed.
 * appendUtf8 goes the other way and checks nothing itself.
 */
#include "util/Utf8.h"

namespace tidemew::util {

// `at` must lie inside the text. `cp` is left untouched when the result is 0.
size_t decodeUtf8(std::string_view text, size_t at, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    const size_t n = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > text.size()) return 0;
    // Drops the length bits of the lead byte. E2 82 AC has n = 3 and keeps 2; the next bytes add
    // six bits each, giving 0x82, then 0x20AC.
    char32_t value = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next >> 6) != 0x2) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry: anything below it is an overlong form.
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, which is below 0x80 and so refused.
    if (value < kSmallest[n] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    cp = value;
    return n;
}

size_t firstInvalidUtf8(std::string_view text) {
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = decodeUtf8(text, i, cp);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = decodeUtf8(text, i, cp);
        if (n == 0) {
            // Steps over one byte only, since the next may start a good sequence: E2 41 still
            // gives "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // 0x20AC is split into 2, 2 and 0x2C, which become E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace tidemew::util
