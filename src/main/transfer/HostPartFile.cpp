/*
 * Moves the player's part of the host's SQLite store into a HostPart and back. Reading runs three
 * queries in turn and stops at the first failure. Replacing first takes the host's lock through a
 * HostStore, then copies an existing file aside, and then rewrites the balance, achievements and
 * leaderboards in one transaction. The order matters: the copy must be complete before the first
 * row changes.
 */
#include "main/transfer/HostPartFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include "host/HostStore.h"
#include "main/transfer/SqliteFile.h"

namespace tidemew::transfer {

namespace {

// A store without a balance row is still readable: next() is false, done() decides between the end
// of the rows and a failure, and part.cans keeps its default.
bool readBalance(SqliteFile& db, save::HostPart& part) {
    SqliteFile::Statement s(db, "SELECT value FROM state WHERE name = 'balance'");
    if (!s.next()) return s.done();
    part.cans = sqlite3_column_int64(s.handle(), 0);
    return true;
}

bool readAchievements(SqliteFile& db, save::HostPart& part) {
    SqliteFile::Statement s(db, "SELECT name, percent, shown FROM achievements ORDER BY name");
    while (s.next()) {
        // SQLite returns a null pointer for an SQL NULL, which a std::string cannot be built from,
        // so it becomes "".
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0));
        part.achievements.push_back({n != nullptr ? n : "", sqlite3_column_int64(s.handle(), 1),
                                     sqlite3_column_int64(s.handle(), 2) != 0});
    }
    return s.done();
}

bool readLeaderboards(SqliteFile& db, save::HostPart& part) {
    SqliteFile::Statement s(db, "SELECT board, score FROM leaderboards ORDER BY board");
    while (s.next()) {
        const auto* b = reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0));
        part.leaderboards.push_back({b != nullptr ? b : "", sqlite3_column_int64(s.handle(), 1)});
    }
    return s.done();
}

bool backup(SqliteFile& from, const std::string& to) {
    SqliteFile copy;
    if (!copy.open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return false;
    sqlite3_backup* b = sqlite3_backup_init(copy.handle(), "main", from.handle(), "main");
    if (b == nullptr) return false;
    // -1 copies all pages in a single step, so success is SQLITE_DONE; a busy or locked database
    // counts as a failed copy and is not retried.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    return rc == SQLITE_DONE;
}

// Expects an open transaction: both tables are emptied before the new rows go in, and a failure
// halfway is undone by the caller's ROLLBACK.
bool writePart(SqliteFile& db, const save::HostPart& part) {
    SqliteFile::Statement balance(
        db, "INSERT OR REPLACE INTO state(name, value) VALUES('balance', ?1)");
    balance.bindInt(1, part.cans);
    bool ok = balance.runOnce() && db.exec("DELETE FROM achievements") &&
              db.exec("DELETE FROM leaderboards");
    SqliteFile::Statement a(db,
                            "INSERT INTO achievements(name, percent, shown) VALUES(?1, ?2, ?3)");
    // Once ok is false, later rows are still bound but no longer run.
    for (const save::HostAchievement& x : part.achievements) {
        a.bindText(1, x.name);
        a.bindInt(2, x.percent);
        a.bindInt(3, x.shown ? 1 : 0);
        ok = ok && a.runOnce();
    }
    SqliteFile::Statement l(db, "INSERT INTO leaderboards(board, score) VALUES(?1, ?2)");
    for (const save::HostLeaderboard& x : part.leaderboards) {
        l.bindText(1, x.board);
        l.bindInt(2, x.score);
        ok = ok && l.runOnce();
    }
    return ok;
}

}  // namespace

bool HostPartFile::read(const std::string& path, save::HostPart& part, std::string& error) {
    part = save::HostPart{};
    if (::access(path.c_str(), F_OK) != 0) return true;
    SqliteFile db;
    // Neither attempt passes the create flag, so reading does not make a new store; read-only is
    // the fallback when the file cannot be opened for writing.
    const bool opened = db.open(path, SQLITE_OPEN_READWRITE) || db.open(path, SQLITE_OPEN_READONLY);
    const bool ok =
        opened && readBalance(db, part) && readAchievements(db, part) && readLeaderboards(db, part);
    if (!ok) error = "cannot read the host's store " + path + ": " + db.message();
    return ok;
}

bool HostPartFile::replace(const std::string& path, const save::HostPart& part,
                           const std::string& backupPath, std::string& error) {
    // Must be asked before the HostStore below, which can create the file; asked later, a
    // brand-new store would be backed up as if it were the player's earlier one.
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    // Opened the host's own way first and held meanwhile: a missing or damaged file gets the
    // host's tables, and the host's lock keeps a game off the file while it is written.
    host::HostStore holder(path, [](const std::string&) {});
    if (holder.lockedElsewhere()) {
        error = "a game is running on " + path + "; close it first";
        return false;
    }
    SqliteFile db;
    bool ok = holder.isPersistent() && db.open(path, SQLITE_OPEN_READWRITE);
    if (ok && existed && !backupPath.empty() && !backup(db, backupPath)) {
        error = "cannot keep a copy of the host's store at " + backupPath;
        return false;
    }
    // IMMEDIATE takes the write lock now, so another writer makes this fail before a row has been
    // touched.
    ok = ok && db.exec("BEGIN IMMEDIATE");
    ok = ok && writePart(db, part) && db.exec("COMMIT");
    if (ok) return true;
    // The message is taken before ROLLBACK, which would replace the connection's last error.
    error = "cannot write the host's store " + path + ": " + db.message();
    db.exec("ROLLBACK");
    return false;
}

}  // namespace tidemew::transfer
