#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as every layer reads it: one strict decoder for the save file's checks, the host's
// address checks and the fonts' character lists.
namespace tidemew::util {

// The length (1 to 4) of the UTF-8 sequence that starts at text[at], with its code point in
// `cp`; 0 when the bytes there are not one well-formed sequence: a byte that starts nothing, a
// sequence cut short, an overlong form, a surrogate (U+D800 to U+DFFF) or a code point past
// U+10FFFF.
size_t decodeUtf8(std::string_view text, size_t at, char32_t& cp);

// Where the first byte that breaks UTF-8 is; npos when the whole text is well formed.
size_t firstInvalidUtf8(std::string_view text);

// The code points of a text; a byte that starts no well-formed sequence is skipped.
std::u32string codePoints(std::string_view text);

// Appends the UTF-8 form of `cp` (at most U+10FFFF, not a surrogate).
void appendUtf8(std::string& out, char32_t cp);

}  // namespace tidemew::util
