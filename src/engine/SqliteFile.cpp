/*
 * Opens, checks, renames and copies SQLite files, and wraps connections and statements so that
 * failures come back as codes. An open is followed by a quick check where damage matters, and
 * classify() reduces the resulting code to what a caller can act on. Statements made from a
 * Connection report their errors to it, and it keeps the last one after closing. Error codes are
 * read before the handle is closed, since they live in it.
 */
#include "engine/SqliteFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace eng::sqlfile {

namespace fs = std::filesystem;

namespace {

// All three names must be free because moveAside() gives the side files the same stem, and a
// rename replaces what is already there. A second copy within the same second gets "-1".
std::string asideName(const std::string& path) {
    std::string base = path + ".corrupt-" + readableTime(std::time(nullptr));
    std::string name = base;
    for (int n = 1; exists(name) || exists(name + "-wal") || exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// A missing log and an empty one both count as holding nothing.
bool walHoldsData(const std::string& path) {
    struct stat st;
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

// A path as a file: URI, with every byte that could mean something there percent-encoded.
std::string fileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char c : path) {
        // Unsigned, so that bytes above 127 give valid indexes into `hex`. A '?' is 0x3F and
        // becomes "%3F", which keeps it from starting the URI's query part.
        auto u = static_cast<unsigned char>(c);
        bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                     c == '/' || c == '.' || c == '-' || c == '_';
        if (plain) {
            uri += c;
            continue;
        }
        uri += '%';
        uri += hex[u >> 4];
        uri += hex[u & 15];
    }
    // With immutable=1 SQLite takes no locks and ignores any write-ahead log, so this form suits
    // only a file whose log holds no data.
    return uri + "?immutable=1";
}

int openWith(const std::string& name, int flags, sqlite3** db) {
    *db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) return rc;
    // SQLite usually hands back a handle even when opening fails, and it must still be closed; a
    // null one is accepted.
    sqlite3_close_v2(*db);
    *db = nullptr;
    return rc;
}

}  // namespace

Failure classify(int sqliteCode) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, which masks
    // to 10, SQLITE_IOERR, and ends as Unavailable.
    switch (sqliteCode & 0xFF) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return Failure::None;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a table of the wrong shape
            return Failure::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Busy;
        default:
            return Failure::Unavailable;
    }
}

const char* describe(Failure f) {
    switch (f) {
        case Failure::None:
            return "fine";
        case Failure::Corrupt:
            return "damaged";
        case Failure::Busy:
            return "busy with another program";
        case Failure::Unavailable:
            return "cannot be read or written";
    }
    return "";
}

// Looks at the link itself, so a dangling link counts as something standing there.
bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool isNotAFile(const std::string& path) {
    struct stat st;
    // A path that leads nowhere is not reported, which lets openChecked() go on to create the
    // file.
    if (::stat(path.c_str(), &st) != 0) return false;
    return !S_ISREG(st.st_mode);
}

int openDatabase(const std::string& path, bool readOnly, sqlite3** db) {
    // SQLite would quietly open a file it may not write for reading only, and later reuse that
    // descriptor for a connection that asks to write; such a file is told apart here instead.
    *db = nullptr;
    if (exists(path) && ::access(path.c_str(), R_OK) != 0) return SQLITE_CANTOPEN;
    if (!readOnly && exists(path) && ::access(path.c_str(), W_OK) != 0) return SQLITE_READONLY;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    return openWith(path, flags, db);
}

// Without a write-ahead log to replay, the file alone is the database: reading it as immutable
// creates nothing beside it (SQLite would make a shared-memory file, with the database's own
// read-only permissions, that a later writer could not use).
int openForReading(const std::string& path, sqlite3** db) {
    int rc = SQLITE_CANTOPEN;
    if (!walHoldsData(path)) {
        rc = openWith(fileUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
        if (rc == SQLITE_OK) rc = quickCheck(*db);
        // Any failure of the immutable attempt, a failed check included, falls through to the
        // ordinary read-only open.
        if (rc == SQLITE_OK) return rc;
        sqlite3_close_v2(*db);
        *db = nullptr;
    }
    rc = openDatabase(path, true, db);
    if (rc == SQLITE_OK) rc = quickCheck(*db);
    // When this last check fails the handle stays in `*db`, and the caller has to close it.
    return rc;
}

int openChecked(const std::string& path, sqlite3** db, int busyWaitMs, int& systemError) {
    *db = nullptr;
    systemError = 0;
    if (isNotAFile(path)) return SQLITE_CANTOPEN;
    int rc = openDatabase(path, false, db);
    if (rc != SQLITE_OK) return rc;
    // Set before the check, so that the close after a failed check already leaves the log alone.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(*db, busyWaitMs);
    rc = quickCheck(*db);
    if (rc == SQLITE_OK) return rc;
    systemError = sqlite3_system_errno(*db);
    sqlite3_close_v2(*db);
    *db = nullptr;
    return rc;
}

void passedCheck(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

int quickCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    // Preparing can fail by itself, for instance when the file's header is not a database's.
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db);
    rc = sqlite3_step(st);
    // A sound file gives the single row "ok"; otherwise the first row describes a problem, so one
    // step is enough.
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        bool ok = t != nullptr && std::string(reinterpret_cast<const char*>(t)) == "ok";
        rc = ok ? SQLITE_OK : SQLITE_CORRUPT;
    } else {
        rc = sqlite3_extended_errcode(db);
        // No row and no error is still not an "ok", so it counts as damage.
        if (rc == SQLITE_OK) rc = SQLITE_CORRUPT;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string readableTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string moveAside(const std::string& path, std::string& why) {
    // Only a file (or a link, which is moved itself) is ever renamed, never a folder or a device.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
        why = "not a regular file";
        return {};
    }
    std::string aside = asideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

Statement::Statement(sqlite3* db, const char* sql, unsigned flags) : db_(db) {
    // With a null connection `stmt_` stays null: binding then does nothing, run() returns the code
    // kept here and step() returns false.
    prepared_ =
        db == nullptr ? SQLITE_MISUSE : sqlite3_prepare_v3(db, sql, -1, flags, &stmt_, nullptr);
    if (prepared_ != SQLITE_OK && db != nullptr) prepared_ = sqlite3_extended_errcode(db);
}

Statement::Statement(Connection& db, const char* sql) : Statement(db.handle(), sql) {
    // The delegated constructor knows no owner, so a failure to prepare can be passed on only
    // after this line.
    owner_ = &db;
    if (prepared_ != SQLITE_OK) noteFailure();
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::noteFailure() const {
    if (owner_ != nullptr) owner_->noteFailure();
}

Statement& Statement::bind(int i, const std::string& text) {
    // Positions count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string
    // may go away before the statement runs.
    if (stmt_ != nullptr)
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int i, int64_t value) {
    if (stmt_ != nullptr) sqlite3_bind_int64(stmt_, i, value);
    return *this;
}

Statement& Statement::bindNull(int i) {
    if (stmt_ != nullptr) sqlite3_bind_null(stmt_, i);
    return *this;
}

int Statement::run() {
    if (stmt_ == nullptr) return prepared_ != SQLITE_OK ? prepared_ : SQLITE_MISUSE;
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE) {
        // Read and noted before the reset below, as later calls on the connection may replace its
        // error.
        rc = sqlite3_extended_errcode(db_);
        if (rc == SQLITE_OK) rc = SQLITE_ERROR;
        noteFailure();
    } else {
        rc = SQLITE_OK;
    }
    sqlite3_reset(stmt_);
    // A reset alone keeps the bindings, and a parameter left unbound next time would reuse the old
    // value.
    sqlite3_clear_bindings(stmt_);
    return rc;
}

bool Statement::step() {
    // Stepping a finished statement again would make SQLite restart it from the first row.
    if (stmt_ == nullptr || done_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    done_ = rc == SQLITE_DONE;
    if (!done_) noteFailure();
    return false;
}

bool Statement::isNull(int col) const {
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

int64_t Statement::integer(int col) const {
    return sqlite3_column_int64(stmt_, col);
}

std::string Statement::text(int col) const {
    // The text is fetched before its length because fetching may convert the value and change the
    // byte count. Using the length keeps embedded zero bytes; NULL reads as an empty string.
    const unsigned char* p = sqlite3_column_text(stmt_, col);
    const int n = sqlite3_column_bytes(stmt_, col);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n))
                        : std::string();
}

bool Connection::open(const std::string& path, int flags) {
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 500);
        return true;
    }
    code_ = rc;
    // Has to come before close(), which gives up the handle holding the error.
    systemError_ = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    close();
    return false;
}

bool Connection::openForReading(const std::string& path) {
    close();
    const int rc = sqlfile::openForReading(path, &db_);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 500);
        return true;
    }
    code_ = rc;
    // sqlfile::openForReading() hands back no system error, so an older one is cleared here.
    systemError_ = 0;
    close();
    return false;
}

// Leaves the last failure in place, so code() and systemError() can still be asked after a failed
// open. Closing twice does nothing more.
void Connection::close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Connection::noteFailure() {
    if (db_ == nullptr) return;
    code_ = sqlite3_extended_errcode(db_);
    systemError_ = sqlite3_system_errno(db_);
}

bool Connection::exec(const char* sql) {
    if (db_ == nullptr) return false;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure();
    return false;
}

// BEGIN IMMEDIATE takes the write lock at once without changing anything. The open does not
// include SQLITE_OPEN_CREATE, so a missing file fails instead of appearing.
int probeWrite(const std::string& path, int& systemError) {
    Connection db;
    if (db.open(path, SQLITE_OPEN_READWRITE) && db.exec("BEGIN IMMEDIATE")) {
        db.exec("ROLLBACK");
        systemError = 0;
        return SQLITE_OK;
    }
    systemError = db.systemError();
    return db.code();
}

int copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    // SQLite records a failed start of a backup on the destination connection.
    if (b == nullptr) return sqlite3_extended_errcode(to);
    const int step = sqlite3_backup_step(b, -1);
    const int rc = sqlite3_backup_finish(b);
    // Finishing can return SQLITE_OK after a step that stopped as busy or locked, so any step
    // result but SQLITE_DONE is returned itself.
    return step == SQLITE_DONE ? rc : step;
}

}  // namespace eng::sqlfile
