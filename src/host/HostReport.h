#pragma once
#include <ostream>

#include "host/HostStore.h"

namespace tidemew::host {

// Prints the achievements and leaderboards the game has reported (`tidemew --report`).
void report(const HostStore& store, std::ostream& out);

}  // namespace tidemew::host
