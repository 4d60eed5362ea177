#include "transfer/FailureReason.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "engine/StoreLock.h"

namespace tidemew::transfer {

std::string failureReason(const std::string& file, int sqliteCode, int systemError) {
    const std::string name = eng::printablePath(file);
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG ||
        (sqliteCode & 0xFF) == SQLITE_FULL)
        return "the disk is full";
    if (systemError == EACCES || systemError == EROFS || systemError == EPERM ||
        (sqliteCode & 0xFF) == SQLITE_READONLY)
        return name + " is read-only";
    if ((sqliteCode & 0xFF) == SQLITE_BUSY || (sqliteCode & 0xFF) == SQLITE_LOCKED)
        return name + " is in use by another program";
    if (systemError != 0) return name + ": " + std::strerror(systemError);
    return name + ": " + sqlite3_errstr(sqliteCode);
}

}  // namespace tidemew::transfer
