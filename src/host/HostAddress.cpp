/*
 * Decides which addresses may be handed to an opener program, and builds the mail and share
 * addresses from the caller's text. A check narrows in steps: length and characters first, then an
 * accepted scheme, then a host or a plain mail address behind it. The builders percent-encode free
 * text, so that it stays inside its own query field. No function keeps state between calls, so
 * their order doesn't matter.
 */
#include "host/HostAddress.h"

#include <limits>

#include "util/Utf8.h"

namespace tidemew::host {

namespace {

// Plain range tests, unlike std::isdigit, don't depend on the locale and accept a negative char,
// which bytes above 0x7F are where char is signed.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isUnreserved(char c) {
    return isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool hasSpaceOrControl(const std::string& s) {
    for (char c : s) {
        // Without the cast a byte from 0x80 up could be negative, pass the <= 0x20 test and make
        // non-ASCII text count as a control character.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return true;
    }
    return false;
}

// C0 and C1 controls, and the marks that turn the direction of displayed text.
bool isControlOrBidi(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
    if (cp == 0x061C || cp == 0x200E || cp == 0x200F) return true;
    return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// An empty string passes, so callers that need at least one character test for that themselves.
bool allOf(const std::string& s, bool (*pred)(char)) {
    for (char c : s) {
        if (!pred(c)) return false;
    }
    return true;
}

bool isMailLocalChar(char c) {
    return isAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool isDomainChar(char c) {
    return isAlnum(c) || c == '.' || c == '-';
}

bool isPlainMailAddress(const std::string& address) {
    size_t at = address.find('@');
    if (at == std::string::npos || at == 0) return false;
    std::string local = address.substr(0, at);
    std::string domain = address.substr(at + 1);
    if (domain.empty() || domain.front() == '.' || domain.back() == '.') return false;
    if (domain.find('.') == std::string::npos || domain.front() == '-') return false;
    return allOf(local, isMailLocalChar) && allOf(domain, isDomainChar);
}

}  // namespace

std::optional<int64_t> parseCount(const std::string& text) {
    if (text.empty() || !allOf(text, isDigit)) return std::nullopt;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char c : text) {
        int digit = c - '0';
        // The limit is tested before multiplying, because signed overflow is undefined. With
        // 922337203685477580 so far, a next digit 7 gives exactly kMax, while 8 lowers the limit
        // to 922337203685477579 and saturates. Once at kMax, the value stays there.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

// Works on bytes, so "é" (C3 A9) becomes "%C3%A9" and a space "%20". "%" itself becomes "%25", so
// text must be encoded only once.
std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (isUnreserved(c)) {
            out += c;
            continue;
        }
        auto u = static_cast<unsigned char>(c);
        out += '%';
        out += hex[u >> 4];
        out += hex[u & 15];
    }
    return out;
}

bool isCleanAddressText(const std::string& address) {
    if (address.size() > kLongestAddress) return false;
    for (size_t i = 0, len = 0; i < address.size(); i += len) {
        char32_t cp = 0;
        len = util::decodeUtf8(address, i, cp);
        // A length of 0 has to leave the loop here, since adding it to i would repeat the same
        // position forever.
        if (len == 0 || isControlOrBidi(cp)) return false;
    }
    return true;
}

std::string printable(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    constexpr size_t kShown = 200;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        auto u = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, as \x5C, so an escape in the log can't be confused with
        // the same characters in the text.
        if (u >= 0x20 && u < 0x7F && u != '\\') {
            out += text[i];
            continue;
        }
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 15];
    }
    if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

bool isWebAddress(const std::string& address) {
    if (!isCleanAddressText(address)) return false;
    size_t hostStart = 0;
    if (startsWith(address, "https://"))
        hostStart = 8;
    else if (startsWith(address, "http://"))
        hostStart = 7;
    else
        return false;
    // Control characters were already refused above; what this adds is the plain space.
    if (hasSpaceOrControl(address)) return false;
    return hostStart < address.size() && address[hostStart] != '/';
}

bool isMailtoAddress(const std::string& address) {
    if (!isCleanAddressText(address)) return false;
    if (!startsWith(address, "mailto:") || hasSpaceOrControl(address)) return false;
    std::string rest = address.substr(7);
    return isPlainMailAddress(rest.substr(0, rest.find('?')));
}

bool isOpenableAddress(const std::string& address) {
    return isWebAddress(address) || isMailtoAddress(address);
}

std::string mailtoAddress(const std::string& address, const std::string& subject,
                          const std::string& body) {
    // The address goes in unencoded, so it must pass this check first; callers recognise a refusal
    // by the empty result.
    if (!isPlainMailAddress(address)) return {};
    return "mailto:" + address + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

std::string twitterShareAddress(const std::string& text) {
    return std::string(kShareBase) + "twitter?text=" + percentEncode(text);
}

std::string facebookShareAddress(const std::string& text, const std::string& link) {
    return std::string(kShareBase) + "facebook?u=" + percentEncode(link) +
           "&quote=" + percentEncode(text);
}

std::string lineShareAddress(const std::string& text) {
    return std::string(kShareBase) + "line?text=" + percentEncode(text);
}

bool isPhotoName(const std::string& name) {
    const std::string prefix = "image_file_";
    const std::string suffix = ".png";
    // "image_file_.png" has 15 characters, exactly prefix plus suffix, and is refused. This
    // ensures at least one digit and keeps the subtraction for the digits' length from wrapping
    // around.
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (!startsWith(name, prefix.c_str())) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return allOf(digits, isDigit);
}

}  // namespace tidemew::host
