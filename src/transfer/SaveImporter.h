#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "transfer/SaveData.h"
#include "transfer/TransferPaths.h"

namespace tidemew::transfer {

// Replaces the save of a store with a save file. Everything is checked before anything changes
// (the file, and that both stores are regular files no game or other program holds); the new
// store and host files are written whole beside the old ones, the old ones kept under their
// before-import names, and the pair put in place through the import journal, so that a kill at
// any instant leaves the old save or the new one; a refused file leaves the folder as it was.
class SaveImporter {
  public:
    struct Result {
        bool ok = false;
        std::string error;               // one line, when refused
        std::vector<std::string> lines;  // what changed, when imported
        std::string keptAs;              // where the previous store was moved
        // Refused only in that the new files could not be put in place yet: the next start
        // finishes the import.
        bool decided = false;
    };

    static Result run(const TransferPaths& paths, const std::string& file, int64_t now);

    // The file's text, refused past the save size limit without reading it all.
    static bool readFile(const std::string& file, std::string& text, std::string& error);
    // "coins: 5 -> 34" and the like for what the player sees change.
    static std::vector<std::string> changes(const save::SaveData& before,
                                            const save::SaveData& after);
};

}  // namespace tidemew::transfer
