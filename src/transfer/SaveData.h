#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostStore.h"
#include "transfer/SaveKeyRules.h"

namespace tidemew::save {

// One key of the game's store as a save file carries it. Times are whole seconds since the
// epoch (not the store's 32-bit form), so a timer runs on across devices and time zones.
struct SaveEntry {
    std::string key;
    SaveKeyRules::Type type = SaveKeyRules::Type::Int;
    int64_t number = 0;  // Int and Time
    std::string text;    // Text
};

// The part of the host's state that belongs to the player, as the host's store keeps it.
using HostAchievement = host::HostStore::Achievement;
using HostLeaderboard = host::HostStore::Leaderboard;
using HostPart = host::HostStore::PlayerPart;

struct SaveData {
    int64_t written = 0;  // seconds since the epoch
    std::vector<SaveEntry> entries;
    HostPart host;
    // False when the save leaves the host's part out (the exporting host's store could not be
    // read): an import then keeps the host part it finds.
    bool hasHost = true;
    // What the writer wants a reader of the file to know, one line each.
    std::vector<std::string> notes;

    const SaveEntry* find(const std::string& key) const;
    // A key's value as the game reads it: 0 when missing.
    int64_t number(const std::string& key) const;
};

}  // namespace tidemew::save
