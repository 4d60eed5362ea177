/*
 * Wraps an SQLite connection and its prepared statements so that both are released by scope. A
 * failed open or prepare is not reported by exception: later calls on the null handle do nothing
 * or return false, so callers can chain steps and ask message() once at the end.
 */
#include "main/transfer/SqliteFile.h"

#include <sqlite3.h>

namespace tidemew::transfer {

bool SqliteFile::open(const std::string& path, int flags) {
    // Lets a caller retry with other flags after a failed open, which can leave a handle behind.
    close();
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(db_, 500);
    return true;
}

void SqliteFile::close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteFile::exec(const char* sql) {
    return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteFile::message() const {
    // After a failed open the handle is null only when SQLite could not allocate it. Call this
    // before close(), which discards the error text.
    return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

SqliteFile::Statement::Statement(SqliteFile& db, const char* sql) {
    if (db.handle() != nullptr) sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr);
}

SqliteFile::Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void SqliteFile::Statement::bindText(int i, const std::string& text) {
    // The length is passed, so embedded zero bytes are kept, and SQLITE_TRANSIENT makes SQLite
    // copy the text.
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
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return ok;
}

bool SqliteFile::Statement::next() {
    if (stmt_ == nullptr || done_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // After an error done_ stays false, which is how a caller tells a broken read from a finished
    // one.
    done_ = rc == SQLITE_DONE;
    return false;
}

}  // namespace tidemew::transfer
