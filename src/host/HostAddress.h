#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Pure helpers of the desktop host: number parsing, percent-encoding and the addresses it
// builds for the opener. Only http, https and mailto addresses ever reach the opener.
namespace tidemew::host {

// Where the host's share pages live (placeholders under the reserved .example domain).
constexpr const char* kShareBase = "https://share.tidemew.example/";

// Decimal digits only (no sign, no spaces); values beyond 64 bits saturate. nullopt otherwise.
std::optional<int64_t> parseCount(const std::string& text);

// RFC 3986: unreserved characters kept, every other byte as %XX.
std::string percentEncode(const std::string& text);

// Addresses longer than this are refused.
constexpr size_t kLongestAddress = 2048;

// Well-formed UTF-8 of at most kLongestAddress bytes, without C0 or C1 control characters or
// bidirectional formatting marks (which could make an address read as another one).
bool isCleanAddressText(const std::string& address);
// The text for a log line: printable ASCII kept, every other byte as \xNN, cut at 200 bytes.
std::string printable(const std::string& text);

// An http or https address with a host part, clean text and no space.
bool isWebAddress(const std::string& address);
// A mailto: address as built by mailtoAddress.
bool isMailtoAddress(const std::string& address);
bool isOpenableAddress(const std::string& address);

// "mailto:" with the subject and body percent-encoded; "" when the address is not plain
// (letters, digits and ._%+- on both sides of one "@", a dot-separated domain).
std::string mailtoAddress(const std::string& address, const std::string& subject,
                          const std::string& body);
std::string twitterShareAddress(const std::string& text);
std::string facebookShareAddress(const std::string& text, const std::string& link);
std::string lineShareAddress(const std::string& text);

// A bare picture name of the form image_file_N.png.
bool isPhotoName(const std::string& name);

}  // namespace tidemew::host
