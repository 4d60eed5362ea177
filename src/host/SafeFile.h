#pragma once
#include <string>

namespace tidemew::host {

// Writes a copy of `source` at `target` without following links: the bytes go to a new
// temporary file in the target's folder, which is then renamed over the name, so a link planted
// there is replaced and whatever it points to stays untouched. A folder of that name is refused.
// "" on success, else why not (nothing is left behind then).
std::string replaceFile(const std::string& source, const std::string& target);

}  // namespace tidemew::host
