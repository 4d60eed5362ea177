#pragma once
#include <string>
#include <vector>

namespace tidemew::host {

// Starts argv[0] (looked up in PATH) with exactly these arguments, without a shell, and does
// not wait for it. Returns false when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

// True when an executable of that name is in PATH.
bool inPath(const std::string& program);

}  // namespace tidemew::host
