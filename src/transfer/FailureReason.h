#pragma once
#include <string>

namespace tidemew::transfer {

// Why a file could not be read or written, in the words a player understands and in the
// transfer's language: "the disk is full", "<file> is read-only", "<file> is in use by another
// program", else SQLite's or the system's own words.
std::string failureReason(const std::string& file, int sqliteCode, int systemError);

}  // namespace tidemew::transfer
