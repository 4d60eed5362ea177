#include "host/HostStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/Engine.h"
#include "engine/SqliteFile.h"
#include "engine/StoreLock.h"

namespace tidemew::host {

namespace {

using eng::sqlfile::Failure;

constexpr int kBusyWaitMs = 100;
constexpr int kLastBusyWaitMs = 400;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS state(name TEXT PRIMARY KEY, value INTEGER);"
    "CREATE TABLE IF NOT EXISTS achievements(name TEXT PRIMARY KEY, percent INTEGER,"
    " shown INTEGER);"
    "CREATE TABLE IF NOT EXISTS leaderboards(board TEXT PRIMARY KEY, score INTEGER);"
    "CREATE TABLE IF NOT EXISTS notifications(text TEXT PRIMARY KEY, due INTEGER);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind TEXT, detail TEXT);";

// Every table with the columns the host uses: a file whose tables have another shape is
// treated as damaged.
const char* const kShapes[][2] = {
    {"state", "SELECT name, value FROM state LIMIT 0"},
    {"achievements", "SELECT name, percent, shown FROM achievements LIMIT 0"},
    {"leaderboards", "SELECT board, score FROM leaderboards LIMIT 0"},
    {"notifications", "SELECT text, due FROM notifications LIMIT 0"},
    {"events", "SELECT id, kind, detail FROM events LIMIT 0"},
};

int32_t clampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool tableExists(sqlite3* db, const char* name) {
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

int checkShape(sqlite3* db) {
    for (const auto& shape : kShapes) {
        if (!tableExists(db, shape[0])) continue;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, shape[1], -1, &st, nullptr);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

int exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    int rc = sqlite3_extended_errcode(db);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// Copies every page of `from` into `to`.
int copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (b == nullptr) return sqlite3_extended_errcode(to);
    sqlite3_backup_step(b, -1);
    return sqlite3_backup_finish(b);
}

sqlite3* memoryDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    return db;
}

}  // namespace

// One prepared statement; values are bound by position, never spliced into the SQL.
class HostStore::Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, const std::string& text) {
        if (stmt_)
            sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    // True while a result row is available.
    bool step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    // The SQLite code of running the statement to its end.
    int run() {
        if (!stmt_) return db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
        int rc = sqlite3_step(stmt_);
        return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    }
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string text(int col) const {
        const unsigned char* p = sqlite3_column_text(stmt_, col);
        int n = sqlite3_column_bytes(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : "";
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

HostStore::HostStore(const std::string& path, LogFn log) : path_(path), log_(std::move(log)) {
    if (path_ == ":memory:") {
        db_ = memoryDatabase();
        exec(db_, kSchema);
        return;
    }
    open();
}

HostStore::~HostStore() {
    tryFileAgain(true);
    if (!persistent_ && baseKnown_ && db_ != nullptr && refusal_.empty() && path_ != ":memory:")
        log("the last changes could not be saved to " + eng::printablePath(path_));
    sqlite3_close_v2(db_);
}

const char* HostStore::schema() {
    return kSchema;
}

void HostStore::log(const std::string& line) const {
    if (log_) return log_("host store: " + line);
    if (eng::Engine::current() != nullptr && eng::Engine::current()->observer() != nullptr)
        return eng::log("host store: " + line);
    std::fprintf(stderr, "log: host store: %s\n", line.c_str());
}

void HostStore::notice(eng::StoreNotice n, const std::string& detail) {
    if (n != eng::StoreNotice::MovedAside && n != eng::StoreNotice::SavingAgain) {
        if (notSavingTold_) return;
        notSavingTold_ = true;
    }
    if (handler_) return handler_(n, detail);
    queued_.emplace_back(n, detail);
}

void HostStore::setNoticeHandler(eng::StoreNoticeHandler handler) {
    handler_ = std::move(handler);
    if (!handler_) return;
    auto queued = std::move(queued_);
    queued_.clear();
    for (const auto& [n, detail] : queued) handler_(n, detail);
}

void HostStore::setRetryPause(std::chrono::steady_clock::duration pause) {
    retryPause_ = pause;
    nextTry_ = std::min(nextTry_, std::chrono::steady_clock::now() + pause);
}

bool HostStore::lockedElsewhere() const {
    return lock_ && lock_->state() == eng::StoreLock::State::Elsewhere;
}

void HostStore::open() {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    refusal_ = eng::notARegularFile(path_);
    if (!refusal_.empty()) {
        log(refusal_ + "; it is left alone");
        db_ = memoryDatabase();
        exec(db_, kSchema);
        return;
    }
    lock_ = std::make_unique<eng::StoreLock>(path_);
    if (lock_->state() == eng::StoreLock::State::Refused) {
        refusal_ = lock_->problem();
        log(refusal_ + "; it is left alone");
        db_ = memoryDatabase();
        exec(db_, kSchema);
        return;
    }
    if (lockedElsewhere()) {
        refusal_ = eng::printablePath(path_) + " is in use by another running game";
        log(eng::printablePath(path_) + " is in use by another running game; reading it only");
        return workInMemory(SQLITE_BUSY);
    }
    int rc = openFile();
    if (eng::sqlfile::classify(rc) == Failure::Corrupt) {
        moveAside(rc);
        rc = openFile();
    }
    if (rc == SQLITE_OK) {
        persistent_ = baseKnown_ = true;
        return;
    }
    workInMemory(rc);
}

int HostStore::openFile() {
    if (eng::sqlfile::isNotAFile(path_)) return SQLITE_NOTADB;
    int rc = eng::sqlfile::openDatabase(path_, false, &db_);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    rc = eng::sqlfile::quickCheck(db_);
    if (rc == SQLITE_OK) rc = checkShape(db_);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) rc = exec(db_, kSchema);
    // A schema that cannot be written is a file that cannot be written, not a damaged one.
    if (rc == SQLITE_ERROR) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) return rc;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return rc;
}

void HostStore::moveAside(int code) {
    std::string why;
    std::string aside = eng::sqlfile::exists(path_) ? eng::sqlfile::moveAside(path_, why) : "";
    if (aside.empty()) {
        log(path_ + " is damaged and could not be moved aside (" + why + ")");
        return;
    }
    log(eng::printablePath(path_) + " was damaged (" + sqlite3_errstr(code) + "); moved it to " +
        eng::printablePath(aside) + " and started a fresh one");
    notice(eng::StoreNotice::MovedAside, eng::printablePath(aside));
}

// Works on a copy in memory of what the file still offers (or on nothing).
void HostStore::workInMemory(int code, bool tell) {
    sqlite3_close_v2(db_);
    db_ = memoryDatabase();
    sqlite3* reader = nullptr;
    bool read = eng::sqlfile::openForReading(path_, &reader) == SQLITE_OK &&
                checkShape(reader) == SQLITE_OK && copyDatabase(reader, db_) == SQLITE_OK;
    sqlite3_close_v2(reader);
    exec(db_, kSchema);
    persistent_ = false;
    nextTry_ = std::chrono::steady_clock::now() + retryPause_;
    if (lockedElsewhere()) return;
    baseKnown_ = read || !eng::sqlfile::exists(path_);
    log(eng::printablePath(path_) +
        (read ? " could be read but not written (" : " cannot be read (") + sqlite3_errstr(code) +
        (baseKnown_ ? "); changes are kept in memory and saving is tried again later"
                    : "); it is left as it is and changes are kept in memory only"));
    if (tell)
        notice(baseKnown_ ? eng::noticeForFailure(code) : eng::StoreNotice::Unreadable, path_);
}

int HostStore::runWrite(const char* sql, const Binder& bind) {
    Statement s(db_, sql);
    bind(s);
    return s.run();
}

void HostStore::write(const char* sql, const Binder& bind) {
    int rc = runWrite(sql, bind);
    if (rc != SQLITE_OK && persistent_) {
        log("cannot save to " + path_ + " (" + sqlite3_errstr(rc) + ")");
        // A file busy with another program is written again later without troubling the player.
        workInMemory(rc, eng::sqlfile::classify(rc) != Failure::Busy);
        rc = runWrite(sql, bind);
    }
    if (!persistent_) tryFileAgain(false);
}

// Puts the memory copy back into the file, once the file can be written again.
void HostStore::tryFileAgain(bool last) {
    if (persistent_ || !baseKnown_ || !refusal_.empty() || path_ == ":memory:") return;
    if (!last && std::chrono::steady_clock::now() < nextTry_) return;
    nextTry_ = std::chrono::steady_clock::now() + retryPause_;
    sqlite3* memory = db_;
    db_ = nullptr;
    int rc = openFile();
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, last ? kLastBusyWaitMs : kBusyWaitMs);
    if (rc == SQLITE_OK) rc = copyDatabase(memory, db_);
    if (rc == SQLITE_OK) {
        sqlite3_close_v2(memory);
        persistent_ = true;
        log("saving to " + eng::printablePath(path_) + " again");
        if (notSavingTold_) notice(eng::StoreNotice::SavingAgain, path_);
        notSavingTold_ = false;
        return;
    }
    sqlite3_close_v2(db_);
    db_ = memory;
}

int64_t HostStore::stateValue(const char* name) const {
    Statement s(db_, "SELECT value FROM state WHERE name = ?1");
    s.bind(1, std::string(name));
    return s.step() ? s.integer(0) : 0;
}

void HostStore::setStateValue(const char* name, int64_t value) {
    write("INSERT OR REPLACE INTO state(name, value) VALUES(?1, ?2)",
          [&](Statement& s) { s.bind(1, std::string(name)).bind(2, value); });
}

int32_t HostStore::balance() const {
    int64_t stored = stateValue("balance");
    if (stored >= 0) return clampToInt32(stored);
    log("a balance of " + std::to_string(stored) + " read from " + path_ + " counts as 0");
    return 0;
}
void HostStore::setBalance(int32_t value) {
    setStateValue("balance", value);
}
int32_t HostStore::pendingCredit() const {
    return clampToInt32(stateValue("pendingCredit"));
}
void HostStore::setPendingCredit(int32_t value) {
    setStateValue("pendingCredit", value);
}

void HostStore::setBalanceAndPendingCredit(int32_t balance, int32_t credit) {
    write("INSERT OR REPLACE INTO state(name, value) VALUES('balance', ?1), ('pendingCredit', ?2)",
          [&](Statement& s) { s.bind(1, int64_t{balance}).bind(2, int64_t{credit}); });
}

void HostStore::recordAchievement(const std::string& name, int64_t percent, bool shown) {
    write("INSERT OR REPLACE INTO achievements(name, percent, shown) VALUES(?1, ?2, ?3)",
          [&](Statement& s) {
              s.bind(1, name).bind(2, percent).bind(3, static_cast<int64_t>(shown));
          });
}

std::vector<HostStore::Achievement> HostStore::achievements() const {
    std::vector<Achievement> out;
    Statement s(db_, "SELECT name, percent, shown FROM achievements ORDER BY name");
    while (s.step()) out.push_back({s.text(0), s.integer(1), s.integer(2) != 0});
    return out;
}

void HostStore::recordLeaderboard(const std::string& board, int64_t score) {
    write("INSERT OR REPLACE INTO leaderboards(board, score) VALUES(?1, ?2)",
          [&](Statement& s) { s.bind(1, board).bind(2, score); });
}

std::vector<std::pair<std::string, int64_t>> HostStore::leaderboards() const {
    std::vector<std::pair<std::string, int64_t>> out;
    Statement s(db_, "SELECT board, score FROM leaderboards ORDER BY board");
    while (s.step()) out.emplace_back(s.text(0), s.integer(1));
    return out;
}

void HostStore::recordEvent(const std::string& kind, const std::string& detail) {
    write("INSERT INTO events(kind, detail) VALUES(?1, ?2)",
          [&](Statement& s) { s.bind(1, kind).bind(2, detail); });
}

std::vector<std::pair<std::string, std::string>> HostStore::events() const {
    std::vector<std::pair<std::string, std::string>> out;
    Statement s(db_, "SELECT kind, detail FROM events ORDER BY id");
    while (s.step()) out.emplace_back(s.text(0), s.text(1));
    return out;
}

void HostStore::addNotification(const std::string& text, int64_t due) {
    write("INSERT OR REPLACE INTO notifications(text, due) VALUES(?1, ?2)",
          [&](Statement& s) { s.bind(1, text).bind(2, due); });
}

void HostStore::removeNotification(const std::string& text) {
    write("DELETE FROM notifications WHERE text = ?1", [&](Statement& s) { s.bind(1, text); });
}

std::vector<HostStore::Notification> HostStore::notifications() const {
    std::vector<Notification> out;
    Statement s(db_, "SELECT text, due FROM notifications ORDER BY due, text");
    while (s.step()) out.push_back({s.text(0), s.integer(1)});
    return out;
}

std::vector<HostStore::Notification> HostStore::takeDue(int64_t now) {
    std::vector<Notification> due;
    for (const Notification& n : notifications()) {
        if (n.due <= now) due.push_back(n);
    }
    for (const Notification& n : due) removeNotification(n.text);
    return due;
}

std::string defaultHostStorePath() {
    return (std::filesystem::path(eng::defaultDataDir()) / "host.sqlite3").string();
}

std::string hostStorePathFor(const std::string& gameStorePath, const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    if (gameStorePath.empty()) return defaultHostStorePath();
    return (std::filesystem::path(gameStorePath).parent_path() / "host.sqlite3").string();
}

}  // namespace tidemew::host
