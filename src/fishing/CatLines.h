#pragma once
#include <string>

namespace tidemew::rules {

constexpr int kCatPeriods = 4;  // morning, day, evening, night
constexpr int kCatLinesPerPeriod = 10;

// The cat's line `line` (0-9) of `period` (0-3) in the language ("en" English, else Chinese);
// "" outside those ranges.
std::string catLine(int period, int line, const std::string& languageCode);

}  // namespace tidemew::rules
