/*
 * Wraps one SQLite connection and its prepared statements, and puts their failures into words. A
 * failed call leaves SQLite's code and the system's error number in the connection, where
 * failureReason() finds them even after close(). A later success does not clear them, so they mean
 * something only after a call has failed. A Statement refers to its SqliteFile and must not
 * outlive it.
 */
#include "main/transfer/SqliteFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "engine/SqliteFile.h"
#include "engine/StoreLock.h"

namespace tidemew::transfer {

bool SqliteFile::open(const std::string& path, int flags) {
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) {
        // Waits up to 500 ms for another connection's lock before a call fails as busy.
        sqlite3_busy_timeout(db_, 500);
        return true;
    }
    // SQLite usually hands back a handle even for a failed open, and the details are read from it,
    // so close() must come last.
    code_ = rc;
    systemError_ = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    openMessage_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    return false;
}

bool SqliteFile::openForReading(const std::string& path) {
    close();
    const int rc = eng::sqlfile::openForReading(path, &db_);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 500);
        return true;
    }
    code_ = rc;
    // Only a code comes back here; zero keeps an older failure's system error from being paired
    // with it.
    systemError_ = 0;
    openMessage_ = sqlite3_errstr(rc);
    close();
    return false;
}

void SqliteFile::close() {
    // With statements still open, sqlite3_close_v2 puts off the real closing until the last one is
    // finalized.
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteFile::noteFailure() {
    // After a failed open there is no handle, and the values open() saved must stay.
    if (db_ == nullptr) return;
    code_ = sqlite3_extended_errcode(db_);
    systemError_ = sqlite3_system_errno(db_);
}

bool SqliteFile::exec(const char* sql) {
    if (db_ == nullptr) return false;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure();
    return false;
}

std::string SqliteFile::message() const {
    if (db_ == nullptr) return openMessage_.empty() ? "cannot be opened" : openMessage_;
    return sqlite3_errmsg(db_);
}

SqliteFile::Statement::Statement(SqliteFile& db, const char* sql) : db_(db) {
    if (db.handle() != nullptr &&
        sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
        db.noteFailure();
}

SqliteFile::Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// Indexes start at 1. SQLite copies the text at once, so the caller's string may go away before
// the step.
void SqliteFile::Statement::bindText(int i, const std::string& text) {
    if (stmt_ != nullptr)
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteFile::Statement::bindInt(int i, int64_t value) {
    if (stmt_ != nullptr) sqlite3_bind_int64(stmt_, i, value);
}

void SqliteFile::Statement::bindNull(int i) {
    if (stmt_ != nullptr) sqlite3_bind_null(stmt_, i);
}

bool SqliteFile::Statement::runOnce() {
    if (stmt_ == nullptr) return false;
    const bool ok = sqlite3_step(stmt_) == SQLITE_DONE;
    if (!ok) db_.noteFailure();
    // A reset keeps the bindings, so they are cleared too: a parameter left unbound next time is
    // NULL, not the last row's value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return ok;
}

bool SqliteFile::Statement::next() {
    if (stmt_ == nullptr || done_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Stays false after an error. Once it is true next() stops stepping, since another step would
    // run the query again.
    done_ = rc == SQLITE_DONE;
    if (!done_) db_.noteFailure();
    return false;
}

std::string failureReason(const std::string& file, int sqliteCode, int systemError) {
    const std::string name = eng::printablePath(file);
    // The low byte is the primary code: the extended busy code 517 & 0xFF gives 5, SQLITE_BUSY.
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG ||
        (sqliteCode & 0xFF) == SQLITE_FULL)
        return "the disk is full";
    if (systemError == EACCES || systemError == EROFS || systemError == EPERM ||
        (sqliteCode & 0xFF) == SQLITE_READONLY)
        return name + " is read-only";
    if ((sqliteCode & 0xFF) == SQLITE_BUSY || (sqliteCode & 0xFF) == SQLITE_LOCKED)
        return name + " is in use by another program";
    // A failed chmod arrives with SQLite code 0 and only errno, so the system's words come first.
    if (systemError != 0) return name + ": " + std::strerror(systemError);
    return name + ": " + sqlite3_errstr(sqliteCode);
}

std::string failureReason(const std::string& file, const SqliteFile& db) {
    return failureReason(file, db.code(), db.systemError());
}

}  // namespace tidemew::transfer
