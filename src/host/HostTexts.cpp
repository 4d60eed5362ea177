/*
 * Picks host texts by language code, fills their numbered placeholders, and translates the one
 * notification the game names by its Chinese text.
 */
#include "host/HostTexts.h"

#include <vector>

namespace tidemew::host::text {

std::string in(const std::string& languageCode, const Text& t,
               std::initializer_list<std::string> args) {
    const std::string pattern = in(languageCode, t);
    const std::vector<std::string> values(args);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // "%1" gives index 0; a character below '1' wraps to a huge size_t and fails the range
        // test, so it is copied as written.
        const size_t n = static_cast<size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
            out += values[n];
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string shownNotification(const std::string& languageCode, const std::string& text) {
    return text == kFishingOver.chinese ? in(languageCode, kFishingOver) : text;
}

}  // namespace tidemew::host::text
