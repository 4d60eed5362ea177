#pragma once
#include <string>

#include "save/SaveData.h"

namespace tidemew::transfer {

// The player's part of the host's own store file (the can balance, the achievements and
// leaderboards reported), read and replaced without touching the rest of that file.
class HostPartFile {
  public:
    // A missing file is an empty part (no cans, nothing reported).
    static bool read(const std::string& path, save::HostPart& part, std::string& error);
    // Copies the file to `backupPath` (unless that is ""), then replaces the part in one
    // transaction; the rest of the host's state (pending notifications, offers) stays.
    static bool replace(const std::string& path, const save::HostPart& part,
                        const std::string& backupPath, std::string& error);
};

}  // namespace tidemew::transfer
