/*
 * Judges by spelling alone whether a key could be the game's, and splits slot text into number
 * pairs. The indexed key shape and the pairs share one strict rule for numbers, isIndex. Malformed
 * text is not an error here: it comes back as false or as an entry with valid unset.
 */
#include "transfer/KeyPatterns.h"

namespace tidemew::save {

namespace {

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isLower(c) || isUpper(c) || isDigit(c);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isCamelCounter(const std::string& key) {
    if (key.size() <= 3 || !isLower(key[0]) || !endsWith(key, "Num")) return false;
    for (char c : key) {
        if (!isAlnum(c)) return false;
    }
    return true;
}

// "0" or digits without a leading zero, at most nine of them (so the value fits an int).
bool isIndex(const std::string& s) {
    if (s.empty() || s.size() > 9 || (s.size() > 1 && s[0] == '0')) return false;
    for (char c : s) {
        if (!isDigit(c)) return false;
    }
    return true;
}

bool isIndexedWords(const std::string& key) {
    const size_t last = key.rfind('_');
    if (last == std::string::npos || last == 0 || !isIndex(key.substr(last + 1))) return false;
    bool wordStart = true;
    for (size_t i = 0; i < last; ++i) {
        const char c = key[i];
        // Only an underscore that follows a letter ends a word: in "fish__have_7" the second one
        // falls through to isLower and is refused.
        if (c == '_' && !wordStart) {
            wordStart = true;
            continue;
        }
        if (!isLower(c)) return false;
        wordStart = false;
    }
    // Still at a word start means the last word is empty, as in "fish__7".
    return !wordStart;
}

bool isAchievementKey(const std::string& key) {
    const std::string prefix = "achievement_";
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    if (!isUpper(key[prefix.size()])) return false;
    for (size_t i = prefix.size(); i < key.size(); ++i) {
        if (!isAlnum(key[i])) return false;
    }
    return true;
}

bool readNumber(const std::string& s, int64_t& out) {
    if (!isIndex(s)) return false;
    // isIndex has limited s to nine digits, so stoll can neither throw nor overflow.
    out = std::stoll(s);
    return true;
}

SlotPair readPair(const std::string& piece) {
    SlotPair p;
    p.text = piece;
    const size_t eq = piece.find('=');
    if (eq == std::string::npos) return p;
    // "3=12" gives fish 3 and order 12. "3=x" leaves fish at 3 with valid false, so look at valid
    // before the numbers.
    p.valid = readNumber(piece.substr(0, eq), p.fish) && readNumber(piece.substr(eq + 1), p.order);
    return p;
}

}  // namespace

bool looksLikeGameKey(const std::string& key) {
    return isCamelCounter(key) || isIndexedWords(key) || isAchievementKey(key);
}

std::vector<SlotPair> readSlotPairs(const std::string& text) {
    std::vector<SlotPair> out;
    size_t start = 0;
    for (;;) {
        const size_t plus = text.find('+', start);
        const size_t end = plus == std::string::npos ? text.size() : plus;
        // Empty text still gives one entry, an invalid one, so the result is never empty.
        out.push_back(readPair(text.substr(start, end - start)));
        if (plus == std::string::npos) return out;
        start = plus + 1;
    }
}

}  // namespace tidemew::save
