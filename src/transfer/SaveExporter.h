#pragma once
#include <cstdint>
#include <string>

#include "transfer/TransferPaths.h"

namespace tidemew::transfer {

// Writes the save of a store (and the player's part of its host) to a save file. Reading the
// stores changes nothing in them, so it may run beside a game.
class SaveExporter {
  public:
    struct Result {
        bool ok = false;
        std::string path;     // the file written
        std::string message;  // what was done, or why nothing was
        std::string warning;  // set when the file would not import (the store holds odd values)
    };

    struct Text {
        bool ok = false;
        std::string text;  // the save file
        size_t keys = 0;
        std::string error;    // why there is none
        std::string warning;  // as in Result
    };

    // `target` is a file name, or a folder to put "tidemew-save-YYYYMMDD-HHMMSS.json" in.
    static Result run(const TransferPaths& paths, const std::string& target, int64_t now);
    // The save file's text, for a caller that delivers it itself (a page's download).
    static Text text(const TransferPaths& paths, int64_t now);
};

// Writes `text` to a temporary file in the folder of `path`, synced, then renamed over `path`:
// a link planted at `path` is replaced, never followed.
bool writeFileReplacing(const std::string& path, const std::string& text, std::string& error);

}  // namespace tidemew::transfer
