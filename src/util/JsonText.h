#pragma once
#include <string>
#include <string_view>

namespace tidemew::util {

// Appends `text` as a JSON string literal: quoted, with '"' and '\\' escaped, line feed, tab and
// carriage return as \n, \t and \r, the other control characters as \u00XX, and every other
// byte as it is. The save file's checksum covers this form, so it never changes.
void appendJsonString(std::string& out, std::string_view text);

// `text` as a JSON string literal, as appendJsonString writes it.
std::string jsonString(std::string_view text);

}  // namespace tidemew::util
