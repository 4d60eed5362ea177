#include "host/HostStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/Store.h"

namespace tidemew::host {

namespace {

// One prepared statement; values are bound by position, never spliced into the SQL.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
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
    void run() {
        if (stmt_) sqlite3_step(stmt_);
    }
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string text(int col) const {
        const unsigned char* p = sqlite3_column_text(stmt_, col);
        int n = sqlite3_column_bytes(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

int32_t clampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

HostStore::HostStore(const std::string& path) {
    persistent_ = path != ":memory:" && open(path);
    if (!persistent_) {
        sqlite3_close(db_);
        db_ = nullptr;
        sqlite3_open(":memory:", &db_);
    }
    createTables();
}

HostStore::~HostStore() {
    sqlite3_close(db_);
}

bool HostStore::open(const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(db_, 2000);
    return sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void HostStore::createTables() {
    sqlite3_exec(db_,
                 "CREATE TABLE IF NOT EXISTS state(name TEXT PRIMARY KEY, value INTEGER);"
                 "CREATE TABLE IF NOT EXISTS achievements(name TEXT PRIMARY KEY, percent INTEGER,"
                 " shown INTEGER);"
                 "CREATE TABLE IF NOT EXISTS leaderboards(board TEXT PRIMARY KEY, score INTEGER);"
                 "CREATE TABLE IF NOT EXISTS notifications(text TEXT PRIMARY KEY, due INTEGER);"
                 "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                 " kind TEXT, detail TEXT);",
                 nullptr, nullptr, nullptr);
}

int64_t HostStore::stateValue(const char* name) const {
    Statement s(db_, "SELECT value FROM state WHERE name = ?1");
    s.bind(1, std::string(name));
    return s.step() ? s.integer(0) : 0;
}

void HostStore::setStateValue(const char* name, int64_t value) {
    Statement s(db_, "INSERT OR REPLACE INTO state(name, value) VALUES(?1, ?2)");
    s.bind(1, std::string(name)).bind(2, value).run();
}

int32_t HostStore::balance() const {
    return clampToInt32(stateValue("balance"));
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

void HostStore::recordAchievement(const std::string& name, int64_t percent, bool shown) {
    Statement s(db_,
                "INSERT OR REPLACE INTO achievements(name, percent, shown) VALUES(?1, ?2, ?3)");
    s.bind(1, name).bind(2, percent).bind(3, static_cast<int64_t>(shown)).run();
}

std::vector<HostStore::Achievement> HostStore::achievements() const {
    std::vector<Achievement> out;
    Statement s(db_, "SELECT name, percent, shown FROM achievements ORDER BY name");
    while (s.step()) out.push_back({s.text(0), s.integer(1), s.integer(2) != 0});
    return out;
}

void HostStore::recordLeaderboard(const std::string& board, int64_t score) {
    Statement s(db_, "INSERT OR REPLACE INTO leaderboards(board, score) VALUES(?1, ?2)");
    s.bind(1, board).bind(2, score).run();
}

std::vector<std::pair<std::string, int64_t>> HostStore::leaderboards() const {
    std::vector<std::pair<std::string, int64_t>> out;
    Statement s(db_, "SELECT board, score FROM leaderboards ORDER BY board");
    while (s.step()) out.emplace_back(s.text(0), s.integer(1));
    return out;
}

void HostStore::recordEvent(const std::string& kind, const std::string& detail) {
    Statement s(db_, "INSERT INTO events(kind, detail) VALUES(?1, ?2)");
    s.bind(1, kind).bind(2, detail).run();
}

std::vector<std::pair<std::string, std::string>> HostStore::events() const {
    std::vector<std::pair<std::string, std::string>> out;
    Statement s(db_, "SELECT kind, detail FROM events ORDER BY id");
    while (s.step()) out.emplace_back(s.text(0), s.text(1));
    return out;
}

void HostStore::addNotification(const std::string& text, int64_t due) {
    Statement s(db_, "INSERT OR REPLACE INTO notifications(text, due) VALUES(?1, ?2)");
    s.bind(1, text).bind(2, due).run();
}

void HostStore::removeNotification(const std::string& text) {
    Statement s(db_, "DELETE FROM notifications WHERE text = ?1");
    s.bind(1, text).run();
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
