#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tidemew::host {

// Starts argv[0] (looked up in PATH) with exactly these arguments, without a shell, and does
// not wait for it to end. Returns false when it could not be started: no process, or no such
// program to run (not found, not executable), which the child reports through a close-on-exec
// pipe before the call returns.
bool spawnDetached(const std::vector<std::string>& argv);

// Starts argv[0] like spawnDetached and calls `ended` with its exit status (-1 when a signal
// ended it) from a thread of its own once it ends. Returns false, and never calls `ended`, when
// it could not be started.
bool spawnWatched(const std::vector<std::string>& argv, std::function<void(int)> ended);

// True when an executable of that name is in PATH.
bool inPath(const std::string& program);

}  // namespace tidemew::host
