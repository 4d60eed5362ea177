#include "main/transfer/StoreRows.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/StoreLock.h"
#include "main/transfer/SqliteFile.h"

namespace tidemew::transfer {

namespace {

// The game store's own table.
const char* const kCreate = "CREATE TABLE kv (key TEXT PRIMARY KEY, ivalue INTEGER, tvalue TEXT)";

StoreRows::Row rowFrom(sqlite3_stmt* st) {
    StoreRows::Row r;
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    r.key.assign(k != nullptr ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    if (sqlite3_column_type(st, 2) != SQLITE_NULL) {
        r.isText = true;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        r.text.assign(t != nullptr ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else {
        r.number = sqlite3_column_int64(st, 1);
    }
    return r;
}

bool insertAll(SqliteFile& db, const std::vector<StoreRows::Row>& rows) {
    SqliteFile::Statement put(db, "INSERT INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, ?3)");
    for (const StoreRows::Row& r : rows) {
        put.bindText(1, r.key);
        if (r.isText) {
            put.bindNull(2);
            put.bindText(3, r.text);
        } else {
            put.bindInt(2, r.number);
            put.bindNull(3);
        }
        if (!put.runOnce()) return false;
    }
    return true;
}

}  // namespace

namespace {

bool readAll(SqliteFile& db, std::vector<StoreRows::Row>& rows) {
    rows.clear();
    SqliteFile::Statement all(db, "SELECT key, ivalue, tvalue FROM kv ORDER BY key");
    while (all.next()) rows.push_back(rowFrom(all.handle()));
    if (all.done()) return true;
    rows.clear();
    return false;
}

}  // namespace

bool StoreRows::read(const std::string& path, std::vector<Row>& rows, std::string& error) {
    if (::access(path.c_str(), F_OK) != 0) {
        error = "there is no save at " + eng::printablePath(path);
        return false;
    }
    // Opened for writing but only read: as the last connection it folds the log back into the
    // file and removes it on closing, as the game does, where a read-only connection would
    // leave an empty log and index beside the store. A file in a read-only folder is read as
    // it is.
    SqliteFile db;
    if (db.open(path, SQLITE_OPEN_READWRITE) && readAll(db, rows)) return true;
    SqliteFile reader;
    if (reader.openForReading(path) && readAll(reader, rows)) return true;
    error = "cannot read the save: " +
            failureReason(path, reader.code() != 0 ? reader.code() : db.code(), db.systemError());
    return false;
}

bool StoreRows::create(const std::string& path, const std::vector<Row>& rows, mode_t mode,
                       std::string& error) {
    SqliteFile db;
    bool ok = db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // No journal files are left behind by a finished write, so the file alone is the store.
    ok = ok && db.exec("PRAGMA journal_mode=DELETE") && db.exec("PRAGMA synchronous=FULL");
    ok = ok && db.exec("BEGIN IMMEDIATE") && db.exec(kCreate) && insertAll(db, rows);
    ok = ok && db.exec("COMMIT");
    if (!ok) error = failureReason(path, db);
    db.close();
    if (ok && ::chmod(path.c_str(), mode) != 0) {
        error = failureReason(path, 0, errno);
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace tidemew::transfer
