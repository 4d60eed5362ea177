/*
 * Passes whole-file reads and creations to the engine's store and, when one fails, turns the fault
 * into a message for the player.
 */
#include "transfer/StoreRows.h"

#include <unistd.h>

#include "engine/StoreLock.h"
#include "transfer/FailureReason.h"
#include "transfer/TransferTexts.h"

namespace tidemew::transfer {

bool StoreRows::read(const std::string& path, std::vector<Row>& rows, std::string& error) {
    // Tested first so that a missing file is reported as having no save, not as a save that cannot
    // be read.
    if (::access(path.c_str(), F_OK) != 0) {
        error = say({"%1没有存档", "there is no save at %1"}, {eng::printablePath(path)});
        return false;
    }
    eng::StoreFileFault why;
    if (eng::Store::readFile(path, rows, why)) return true;
    error = say({"无法读取存档：%1", "cannot read the save: %1"},
                {failureReason(path, why.code, why.systemError)});
    return false;
}

bool StoreRows::create(const std::string& path, const std::vector<Row>& rows, mode_t mode,
                       std::string& error) {
    eng::StoreFileFault why;
    if (eng::Store::createFile(path, rows, mode, why)) return true;
    error = failureReason(path, why.code, why.systemError);
    return false;
}

}  // namespace tidemew::transfer
