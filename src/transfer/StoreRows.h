#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/Store.h"

namespace tidemew::transfer {

// The rows of a game store file, through the store's own whole-file reading and writing, with
// what went wrong said in a player's words.
class StoreRows {
  public:
    using Row = eng::StoreRow;

    // Every row of the file at `path`, which only reads it; false with `error` set when it
    // cannot be read (a missing file included).
    static bool read(const std::string& path, std::vector<Row>& rows, std::string& error);
    // A new store file at `path` (which must be absent or empty) holding exactly `rows`, written in
    // one transaction and synced, with `mode` as its permissions; on failure nothing is left at
    // `path` and `error` says why in a player's words.
    static bool create(const std::string& path, const std::vector<Row>& rows, mode_t mode,
                       std::string& error);
};

}  // namespace tidemew::transfer
