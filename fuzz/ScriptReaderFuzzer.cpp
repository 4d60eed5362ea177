// The simulator's script reader on arbitrary bytes: no crash, every line either a command, a
// skip or an error with its line number, and every command inside the bounds the reader promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "main/sim/Script.h"

namespace {

using tidemew::sim::Command;
using tidemew::sim::CommandKind;

// The five floating-point fields are tested for every kind, so fields a command does not use have
// to be finite too.
void checkCommand(const Command& c) {
    fuzzCheck(std::isfinite(c.seconds) && std::isfinite(c.x1) && std::isfinite(c.y1) &&
                  std::isfinite(c.x2) && std::isfinite(c.y2),
              "a command with a number that is not finite");
    switch (c.kind) {
        case CommandKind::Wait:
            fuzzCheck(c.seconds >= 0 && c.seconds <= 1e9, "a wait out of bounds");
            break;
        case CommandKind::Swipe:
            // A swipe may have 0 moves, while a press below needs a count of at least 1.
            fuzzCheck(c.count >= 0 && c.count <= 1000000, "a swipe move count out of bounds");
            break;
        case CommandKind::Press:
            fuzzCheck(c.count >= 1 && !c.text.empty(), "a press without picture or with K < 1");
            break;
        case CommandKind::Away:
            fuzzCheck(c.integer >= 0, "a negative away time");
            break;
        case CommandKind::Store:
            // Both ends are allowed: 2147483647 passes and 2147483648 aborts.
            fuzzCheck(c.integer >= INT32_MIN && c.integer <= INT32_MAX,
                      "a store value beyond 32 bits");
            fuzzCheck(!c.key.empty(), "a store without key");
            break;
        // Only the key is required; an empty text passes.
        case CommandKind::StoreText:
            fuzzCheck(!c.key.empty(), "a store-text without key");
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the input instead of ending the script at the
    // first one.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tidemew::sim::ScriptReader reader(in);
    int lastLine = 0;
    for (;;) {
        const tidemew::sim::ParsedLine parsed = reader.next();
        if (parsed.result == tidemew::sim::LineResult::Skip) break;
        if (parsed.result == tidemew::sim::LineResult::Error) {
            // rfind with position 0 is a prefix test. An error leaves lastLine alone, so its own
            // number is not compared with the commands around it.
            fuzzCheck(parsed.error.rfind("line ", 0) == 0, "an error without its line number");
            continue;
        }
        fuzzCheck(parsed.command.line > lastLine, "line numbers do not grow");
        lastLine = parsed.command.line;
        checkCommand(parsed.command);
    }
    return 0;
}
