#pragma once
#include <string_view>

namespace tidemew::data {

// The CSV file compiled into the program under that bare file name (e.g. "fish.csv",
// "script_a_1.csv"); empty when there is none.
std::string_view embeddedFile(const char* name);

}  // namespace tidemew::data
