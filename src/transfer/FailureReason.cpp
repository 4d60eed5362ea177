/*
 * Turns an error code from SQLite and an errno value into one sentence for the player, testing the
 * known causes in order before falling back to the library's or system's wording.
 */
#include "transfer/FailureReason.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "engine/StoreLock.h"
#include "transfer/TransferTexts.h"

namespace tidemew::transfer {

std::string failureReason(const std::string& file, int sqliteCode, int systemError) {
    const std::string name = eng::printablePath(file);
    // The low byte of an extended SQLite code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT) &
    // 0xFF gives 5, SQLITE_BUSY.
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG ||
        (sqliteCode & 0xFF) == SQLITE_FULL)
        return say({"磁盘已满", "the disk is full"});
    if (systemError == EACCES || systemError == EROFS || systemError == EPERM ||
        (sqliteCode & 0xFF) == SQLITE_READONLY)
        return say({"%1是只读的", "%1 is read-only"}, {name});
    if ((sqliteCode & 0xFF) == SQLITE_BUSY || (sqliteCode & 0xFF) == SQLITE_LOCKED)
        return say({"%1正被其他程序使用", "%1 is in use by another program"}, {name});
    // The system's and SQLite's own words have no Chinese form.
    const Text withDetail{"%1：%2", "%1: %2"};
    // A nonzero errno wins over the SQLite code.
    if (systemError != 0) return say(withDetail, {name, std::strerror(systemError)});
    return say(withDetail, {name, sqlite3_errstr(sqliteCode)});
}

}  // namespace tidemew::transfer
