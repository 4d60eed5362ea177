/*
 * Reads the host's part of a save (balance, achievements, leaderboards) out of a SQLite store, and
 * builds a new store file that holds a given part. Reading fills the part table by table and
 * reports success only if all three queries finish. Writing first copies the old store page by
 * page, so that what the part does not cover survives, then replaces the part's rows in one
 * transaction. The old file is not replaced here: the result stays at the new path, and a failed
 * write removes it.
 */
#include "main/transfer/HostPartFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/SqliteFile.h"
#include "host/HostStore.h"
#include "main/transfer/SqliteFile.h"

namespace tidemew::transfer {

namespace {

bool readBalance(SqliteFile& db, save::HostPart& part) {
    SqliteFile::Statement s(db, "SELECT value FROM state WHERE name = 'balance'");
    // A store with no balance row can still be read: `cans` then keeps the value it had, and
    // done() decides the result.
    if (!s.next()) return s.done();
    part.cans = sqlite3_column_int64(s.handle(), 0);
    return true;
}

bool readAchievements(SqliteFile& db, save::HostPart& part) {
    SqliteFile::Statement s(db, "SELECT name, percent, shown FROM achievements ORDER BY name");
    while (s.next()) {
        // SQLite gives a null pointer for a NULL column, which must not reach a std::string, so it
        // becomes "".
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0));
        part.achievements.push_back({n != nullptr ? n : "", sqlite3_column_int64(s.handle(), 1),
                                     sqlite3_column_int64(s.handle(), 2) != 0});
    }
    // Rows pushed before a failure stay in `part`, so a caller that tries again must clear it
    // first.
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

// Copies every page of `from` into `to`; the SQLite code.
int backup(SqliteFile& from, SqliteFile& to) {
    sqlite3_backup* b = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (b == nullptr) return sqlite3_extended_errcode(to.handle());
    // -1 asks for all the pages in one call, so success is SQLITE_DONE, not SQLITE_OK.
    const int step = sqlite3_backup_step(b, -1);
    // Finish releases the backup even after a failed step. It does not report a busy or locked
    // step: with step SQLITE_BUSY (5) and finish SQLITE_OK (0), the 5 must be returned.
    const int rc = sqlite3_backup_finish(b);
    return step == SQLITE_DONE ? rc : step;
}

bool damaged(int code) {
    return eng::sqlfile::classify(code) == eng::sqlfile::Failure::Corrupt;
}

// The old file's state in `out`; false (with `error`) only when the old file exists, is not
// damaged and still cannot be read (busy, unreadable): a damaged one is left behind.
bool carryOver(const std::string& oldPath, SqliteFile& out, bool& dropped, std::string& error) {
    if (::access(oldPath.c_str(), F_OK) != 0) return true;
    SqliteFile in;
    if (!in.open(oldPath, SQLITE_OPEN_READWRITE) && !in.openForReading(oldPath)) {
        dropped = damaged(in.code());
        if (dropped) return true;
        error = failureReason(oldPath, in);
        return false;
    }
    const int rc = backup(in, out);
    // Damage may show only once pages are copied; `out` may then hold part of them, and writeNew
    // starts it again.
    dropped = damaged(rc);
    if (rc == SQLITE_OK || dropped) return true;
    error = failureReason(oldPath, rc, 0);
    return false;
}

// Runs inside the caller's transaction. Only the balance row of `state` is written, while the
// other two tables are emptied and refilled.
bool writePart(SqliteFile& db, const save::HostPart& part) {
    SqliteFile::Statement balance(
        db, "INSERT OR REPLACE INTO state(name, value) VALUES('balance', ?1)");
    balance.bindInt(1, part.cans);
    bool ok = balance.runOnce() && db.exec("DELETE FROM achievements") &&
              db.exec("DELETE FROM leaderboards");
    SqliteFile::Statement a(db,
                            "INSERT INTO achievements(name, percent, shown) VALUES(?1, ?2, ?3)");
    for (const save::HostAchievement& x : part.achievements) {
        a.bindText(1, x.name);
        a.bindInt(2, x.percent);
        a.bindInt(3, x.shown ? 1 : 0);
        // After the first failure no further row is run, and the false result keeps the caller
        // from committing.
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
    // For writing first, so that as the last connection it folds the log back into the file;
    // in a read-only folder for reading only.
    auto readAll = [&](SqliteFile& db) {
        // The first attempt may have pushed rows before it failed; without this reset the second
        // would add them twice.
        part = save::HostPart{};
        return readBalance(db, part) && readAchievements(db, part) && readLeaderboards(db, part);
    };
    SqliteFile db;
    if (db.open(path, SQLITE_OPEN_READWRITE) && readAll(db)) return true;
    SqliteFile reader;
    if (reader.openForReading(path) && readAll(reader)) return true;
    part = save::HostPart{};
    error = "cannot read the host's store: " +
            failureReason(path, reader.code() != 0 ? reader.code() : db.code(), 0);
    return false;
}

bool HostPartFile::writeNew(const std::string& oldPath, const save::HostPart& part,
                            const std::string& newPath, mode_t mode, std::string& error) {
    SqliteFile out;
    bool ok = out.open(newPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!ok) error = failureReason(newPath, out);
    bool dropped = false;
    ok = ok && carryOver(oldPath, out, dropped, error);
    if (ok && dropped) {
        // What a damaged file left in the copy is dropped: the part starts a fresh file.
        out.close();
        ::unlink(newPath.c_str());
        ok = out.open(newPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
    // No journal is left behind by a finished write, so the file alone is the store.
    const bool written = ok && out.exec("PRAGMA journal_mode=DELETE") &&
                         out.exec("PRAGMA synchronous=FULL") &&
                         out.exec(host::HostStore::schema()) && out.exec("BEGIN IMMEDIATE") &&
                         writePart(out, part) && out.exec("COMMIT");
    if (ok && !written) error = failureReason(newPath, out);
    out.close();
    ok = written && ::chmod(newPath.c_str(), mode) == 0;
    // Here only chmod can have failed, so errno is still its own.
    if (written && !ok) error = failureReason(newPath, 0, errno);
    if (!ok) ::unlink(newPath.c_str());
    return ok;
}

}  // namespace tidemew::transfer
