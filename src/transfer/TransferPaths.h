#pragma once
#include <string>

namespace tidemew::transfer {

// The two store files a save moves between: the game's and the host's beside it.
struct TransferPaths {
    std::string store;
    std::string host;
};

}  // namespace tidemew::transfer
