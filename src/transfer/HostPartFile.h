#pragma once
#include <sys/types.h>

#include <string>

#include "transfer/SaveData.h"

namespace tidemew::transfer {

// The player's part of the host's own store file (the can balance, the achievements and
// leaderboards reported), read and written through the host store's whole-file calls without
// touching the rest of that file, with what went wrong said in a player's words.
class HostPartFile {
  public:
    // A missing file is an empty part (no cans, nothing reported). Reading changes nothing and
    // works in a read-only folder.
    static bool read(const std::string& path, save::HostPart& part, std::string& error);
    // A new file at `newPath` (nothing may be there) holding the host's state of `oldPath`
    // (none when it is missing or damaged) with the part replaced, written whole and synced,
    // with `mode` as its permissions; the rest of the host's state (pending notifications,
    // offers) is carried over. On failure nothing is left at `newPath` and `error` says why in
    // a player's words.
    static bool writeNew(const std::string& oldPath, const save::HostPart& part,
                         const std::string& newPath, mode_t mode, std::string& error);
};

}  // namespace tidemew::transfer
