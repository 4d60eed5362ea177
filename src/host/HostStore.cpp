/*
 * Keeps the host's balance, pending credit, achievements, scores, notifications and events in an
 * SQLite file, and carries on in memory when the file can't be used. Reads and changes go to db_,
 * which is the file itself while persistent_ is true and otherwise a database in memory. Changes
 * pass through write(), which moves to a memory copy when the file refuses one and, while in
 * memory, tries to put the copy back. policy_ says whether the file may be written and when a
 * retry is due, and is told how attempts end. The static functions near the end need no store
 * object: they read the player part of one file, or write it over another file's state into a new
 * file.
 */
#include "host/HostStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/Engine.h"
#include "engine/SqliteFile.h"
#include "engine/StoreLock.h"

namespace tidemew::host {

namespace {

using eng::sqlfile::Failure;
using eng::sqlfile::Statement;

constexpr int kBusyWaitMs = 100;
// Used for the copy in the attempt made by the destructor, after which there is no further chance
// to save; opening the file still uses kBusyWaitMs.
constexpr int kLastBusyWaitMs = 400;

// IF NOT EXISTS lets this run on a file at each open and on a copy in memory, adding just the
// missing tables. The text primary keys are what make INSERT OR REPLACE update an entry instead of
// adding a second one.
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
    Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    return st.bind(1, std::string(name)).step();
}

// Preparing a query makes SQLite look up its columns, so a missing column shows up without a row
// being read.
int checkShape(sqlite3* db) {
    for (const auto& shape : kShapes) {
        // A missing table isn't damage, since kSchema creates it later; a new, empty file gets
        // through this way.
        if (!tableExists(db, shape[0])) continue;
        if (Statement(db, shape[1]).prepared() != SQLITE_OK) return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

int exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    int rc = sqlite3_extended_errcode(db);
    // The call has failed by now, so an error code of SQLITE_OK must not be passed on as success.
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// Each call makes a new, separate database, which the caller has to close.
sqlite3* memoryDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    return db;
}

using eng::sqlfile::Connection;

bool readBalance(Connection& db, HostStore::PlayerPart& part) {
    Statement s(db, "SELECT value FROM state WHERE name = 'balance'");
    // Without a balance row part.cans keeps its value, and done() supplies the result.
    if (!s.step()) return s.done();
    part.cans = s.integer(0);
    return true;
}

bool readAchievements(Connection& db, HostStore::PlayerPart& part) {
    Statement s(db, "SELECT name, percent, shown FROM achievements ORDER BY name");
    while (s.step()) part.achievements.push_back({s.text(0), s.integer(1), s.integer(2) != 0});
    // The loop ends as soon as step() gives false; done() then supplies the result, so the rows
    // gathered so far aren't by themselves taken as a full read.
    return s.done();
}

bool readLeaderboards(Connection& db, HostStore::PlayerPart& part) {
    Statement s(db, "SELECT board, score FROM leaderboards ORDER BY board");
    while (s.step()) part.leaderboards.push_back({s.text(0), s.integer(1)});
    return s.done();
}

bool damaged(int code) {
    return eng::sqlfile::classify(code) == Failure::Corrupt;
}

// The old file's state copied into `out`; false (with `why`) only when the old file exists, is
// not damaged and still cannot be read (busy, unreadable): a damaged one is left behind.
bool carryOver(const std::string& oldPath, Connection& out, bool& dropped,
               eng::StoreFileFault& why) {
    // No old file means nothing to carry over, which counts as success.
    if (::access(oldPath.c_str(), F_OK) != 0) return true;
    Connection in;
    if (!in.open(oldPath, SQLITE_OPEN_READWRITE) && !in.openForReading(oldPath)) {
        dropped = damaged(in.code());
        if (dropped) return true;
        why = {in.code(), in.systemError()};
        return false;
    }
    const int rc = eng::sqlfile::copyDatabase(in.handle(), out.handle());
    dropped = damaged(rc);
    // After a damaged read the result is still true, so the caller must look at `dropped` as well:
    // `out` may hold part of a copy.
    if (rc == SQLITE_OK || dropped) return true;
    why = {rc, 0};
    return false;
}

// Replaces the balance and both lists, so entries absent from `part` disappear. Other state rows,
// such as pendingCredit, and the notifications and events stay as they are. After the first
// failure no further insert runs. The caller wraps this in a transaction.
bool writePart(Connection& db, const HostStore::PlayerPart& part) {
    Statement balance(db, "INSERT OR REPLACE INTO state(name, value) VALUES('balance', ?1)");
    bool ok = balance.bind(1, part.cans).run() == SQLITE_OK &&
              db.exec("DELETE FROM achievements") && db.exec("DELETE FROM leaderboards");
    Statement a(db, "INSERT INTO achievements(name, percent, shown) VALUES(?1, ?2, ?3)");
    for (const HostStore::Achievement& x : part.achievements) {
        a.bind(1, x.name).bind(2, x.percent).bind(3, int64_t{x.shown ? 1 : 0});
        ok = ok && a.run() == SQLITE_OK;
    }
    Statement l(db, "INSERT INTO leaderboards(board, score) VALUES(?1, ?2)");
    for (const HostStore::Leaderboard& x : part.leaderboards) {
        l.bind(1, x.board).bind(2, x.score);
        ok = ok && l.run() == SQLITE_OK;
    }
    return ok;
}

}  // namespace

// A ":memory:" store skips open() and has no file to go back to, which tryFileAgain() also
// respects. In the initialisers "log" names the parameter, so the callback for policy_ needs
// this->log to reach the method.
HostStore::HostStore(const std::string& path, LogFn log)
    : path_(path),
      log_(std::move(log)),
      policy_(path, [this](const std::string& line) { this->log(line); }) {
    if (path_ == ":memory:") {
        db_ = memoryDatabase();
        exec(db_, kSchema);
        return;
    }
    open();
}

// Makes one last attempt to save a memory copy before closing it. If that fails, the loss is
// logged, but only where the store was allowed to write the file.
HostStore::~HostStore() {
    tryFileAgain(true);
    if (!persistent_ && policy_.mayWrite() && db_ != nullptr && path_ != ":memory:")
        log("the last changes could not be saved to " + eng::printablePath(path_));
    sqlite3_close_v2(db_);
}

// Uses the given log function first, then the engine's log if an engine with an observer is
// running, and stderr otherwise, so a line also gets out when no engine is running.
void HostStore::log(const std::string& line) const {
    if (log_) return log_("host store: " + line);
    if (eng::Engine::current() != nullptr && eng::Engine::current()->observer() != nullptr)
        return eng::log("host store: " + line);
    std::fprintf(stderr, "log: host store: %s\n", line.c_str());
}

void HostStore::setNoticeHandler(eng::StoreNoticeHandler handler) {
    policy_.setNoticeHandler(std::move(handler));
}

void HostStore::setRetryPause(std::chrono::steady_clock::duration pause) {
    policy_.setRetryPause(pause);
}

bool HostStore::lockedElsewhere() const {
    return policy_.lockedElsewhere();
}

// Asks policy_ for admission before opening the database. A refused store works in memory: on a
// copy of the file if another holder has it locked, otherwise on empty tables. An admitted one
// opens the file, and falls back to a memory copy if that fails.
void HostStore::open() {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    // The error isn't looked at here: if the folder can't be made, opening the file fails and is
    // handled below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!policy_.admit("reading it only")) {
        // A second game still reads what the first one saved (`tidemew --report`).
        if (policy_.lockedElsewhere()) {
            copyToMemory();
            return;
        }
        db_ = memoryDatabase();
        exec(db_, kSchema);
        return;
    }
    int rc = openFile();
    // For a corrupt file, policy_.damaged() decides whether a second attempt is made; its result
    // replaces rc, so everything below judges the latest attempt.
    if (eng::sqlfile::classify(rc) == Failure::Corrupt && policy_.damaged(rc)) rc = openFile();
    if (rc == SQLITE_OK) {
        persistent_ = true;
        return;
    }
    // The copy comes before the report, because policy_ is told whether the file's content could
    // be read, and db_ must be usable again either way.
    const bool read = copyToMemory();
    if (eng::sqlfile::classify(rc) == Failure::Busy) return policy_.openedBusy(read);
    policy_.openFailed(rc, 0, read);
}

int HostStore::openFile() {
    int systemError = 0;
    int rc = eng::sqlfile::openChecked(path_, &db_, kBusyWaitMs, systemError);
    if (rc != SQLITE_OK) return rc;
    rc = checkShape(db_);
    // SQLite can open a write-protected file read-only although writing was asked for; this finds
    // it now instead of at the first change.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL doesn't sync at each commit: a power cut may lose the latest changes but
    // doesn't corrupt the database.
    if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) rc = exec(db_, kSchema);
    // A schema that cannot be written is a file that cannot be written, not a damaged one.
    if (rc == SQLITE_ERROR) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) {
        eng::sqlfile::passedCheck(db_);
        return rc;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return rc;
}

// Works on a copy in memory of what the file still offers (or on nothing): true when the
// file's tables were read.
bool HostStore::copyToMemory() {
    // The old connection goes first, so the copy is read from the file by a fresh one. A change
    // that has just failed is therefore not in it, and write() runs it again.
    sqlite3_close_v2(db_);
    db_ = memoryDatabase();
    sqlite3* reader = nullptr;
    const bool read = eng::sqlfile::openForReading(path_, &reader) == SQLITE_OK &&
                      checkShape(reader) == SQLITE_OK &&
                      eng::sqlfile::copyDatabase(reader, db_) == SQLITE_OK;
    sqlite3_close_v2(reader);
    // Runs whatever the copy brought, so later statements find their tables even if nothing could
    // be read.
    exec(db_, kSchema);
    persistent_ = false;
    return read;
}

// Values come through a callback so that write() can run the same statement a second time on
// another database.
int HostStore::runWrite(const char* sql, const Binder& bind) {
    Statement s(db_, sql);
    bind(s);
    return s.run();
}

// Runs one change on db_. If the file refuses it, the store moves to a memory copy and repeats the
// change there. Any change made in memory is followed by an attempt to return to the file, so
// persistent_ and db_ may both differ after this call; no statement on db_ should be kept open
// across it.
void HostStore::write(const char* sql, const Binder& bind) {
    int rc = runWrite(sql, bind);
    if (rc != SQLITE_OK && persistent_) {
        // Must come before copyToMemory(), which closes the connection that the system error is
        // read from.
        policy_.writeFailed(rc, sqlite3_system_errno(db_));
        policy_.keptInMemory(copyToMemory());
        runWrite(sql, bind);
    }
    if (!persistent_) tryFileAgain(false);
}

// Puts the memory copy back into the file, once the file can be written again.
void HostStore::tryFileAgain(bool last) {
    if (persistent_ || !policy_.mayWrite() || path_ == ":memory:") return;
    if (!policy_.due(last)) return;
    // Set before the attempt, so that a failing file isn't tried again at each change.
    policy_.pauseRetries();
    // openFile() overwrites db_, so the memory copy is held here. It is closed only after it has
    // been copied into the file completely; on failure it becomes db_ again and nothing is lost.
    sqlite3* memory = db_;
    db_ = nullptr;
    int rc = openFile();
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, last ? kLastBusyWaitMs : kBusyWaitMs);
    if (rc == SQLITE_OK) rc = eng::sqlfile::copyDatabase(memory, db_);
    if (rc == SQLITE_OK) {
        sqlite3_close_v2(memory);
        persistent_ = true;
        return policy_.written();
    }
    // db_ is null here if openFile() failed, which sqlite3_close_v2 accepts.
    sqlite3_close_v2(db_);
    db_ = memory;
    policy_.writeFailed(rc, 0);
}

// A name that was never stored reads as 0, so a new store starts with no cans and no pending
// credit.
int64_t HostStore::stateValue(const char* name) const {
    Statement s(db_, "SELECT value FROM state WHERE name = ?1");
    s.bind(1, std::string(name));
    return s.step() ? s.integer(0) : 0;
}

void HostStore::setStateValue(const char* name, int64_t value) {
    write("INSERT OR REPLACE INTO state(name, value) VALUES(?1, ?2)",
          [&](Statement& s) { s.bind(1, std::string(name)).bind(2, value); });
}

// The column holds 64 bits: a stored 3000000000 reads as 2147483647. A negative value reads as 0
// but stays in the database, so it is logged at each read until a new balance is set.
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

// One statement sets both rows, so SQLite applies both or neither. Going from balance 10 with
// credit 3 to 13 and 0 in two steps could stop in between, and the 3 cans would be credited twice
// or lost.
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

// The new score replaces the old one without a comparison, even when it is lower.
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

// Events are added, never replaced, so equal ones are all kept; the growing id gives events()
// their order.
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

// The text is the key: adding the same text again moves its due time instead of creating a second
// notification.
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

// Returns the due notifications, earliest first, and removes them, so each is handed out once.
// With now = 100, those due at 90 and 100 are taken and one due at 101 stays. The list is complete
// before the first removal, because removing goes through write(), which may replace db_.
std::vector<HostStore::Notification> HostStore::takeDue(int64_t now) {
    std::vector<Notification> due;
    for (const Notification& n : notifications()) {
        if (n.due <= now) due.push_back(n);
    }
    for (const Notification& n : due) removeNotification(n.text);
    return due;
}

bool HostStore::readPlayerPart(const std::string& path, PlayerPart& part,
                               eng::StoreFileFault& why) {
    part = PlayerPart{};
    if (::access(path.c_str(), F_OK) != 0) return true;
    // For writing first, so that as the last connection it folds the log back into the file;
    // in a read-only folder for reading only.
    auto readAll = [&](Connection& db) {
        // The first attempt may have read some rows before failing; without this reset the second
        // would add them again.
        part = PlayerPart{};
        return readBalance(db, part) && readAchievements(db, part) && readLeaderboards(db, part);
    };
    Connection db;
    if (db.open(path, SQLITE_OPEN_READWRITE) && readAll(db)) return true;
    Connection reader;
    if (reader.openForReading(path) && readAll(reader)) return true;
    part = PlayerPart{};
    // The code of the second attempt is preferred; the first one's is used if the reader has none.
    why = {reader.code() != 0 ? reader.code() : db.code(), 0};
    return false;
}

// Builds newPath from the old file's state with `part` written over it. On failure newPath is
// deleted, so it must not name a file that is still needed. `whyFile` tells which of the two files
// `why` is about.
bool HostStore::writeWithPlayerPart(const std::string& oldPath, const PlayerPart& part,
                                    const std::string& newPath, unsigned mode,
                                    eng::StoreFileFault& why, std::string& whyFile) {
    Connection out;
    bool ok = out.open(newPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    whyFile = newPath;
    if (!ok) why = {out.code(), out.systemError()};
    bool dropped = false;
    if (ok && !carryOver(oldPath, out, dropped, why)) {
        // The fault that carryOver() reports concerns the old file, not the new one.
        whyFile = oldPath;
        ok = false;
    }
    if (ok && dropped) {
        // What a damaged file left in the copy is dropped: the part starts a fresh file.
        out.close();
        ::unlink(newPath.c_str());
        ok = out.open(newPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
    // No journal is left behind by a finished write, so the file alone is the store.
    const bool written = ok && out.exec("PRAGMA journal_mode=DELETE") &&
                         out.exec("PRAGMA synchronous=FULL") && out.exec(kSchema) &&
                         out.exec("BEGIN IMMEDIATE") && writePart(out, part) && out.exec("COMMIT");
    // Taken before out.close(), while the connection still has the error of the failed step.
    if (ok && !written) why = {out.code(), out.systemError()};
    out.close();
    ok = written && ::chmod(newPath.c_str(), static_cast<mode_t>(mode)) == 0;
    // errno has to be read before the unlink below, which could overwrite it.
    if (written && !ok) why = {0, errno};
    if (!ok) ::unlink(newPath.c_str());
    return ok;
}

std::string defaultHostStorePath() {
    return (std::filesystem::path(eng::defaultDataDir()) / "host.sqlite3").string();
}

// An explicit choice wins; otherwise the file sits beside the game's store, so "saves/game.db"
// gives "saves/host.sqlite3". A bare "game.db" has no parent folder and gives "host.sqlite3" in
// the current directory.
std::string hostStorePathFor(const std::string& gameStorePath, const std::string& chosen) {
    if (!chosen.empty()) return chosen;
    if (gameStorePath.empty()) return defaultHostStorePath();
    return (std::filesystem::path(gameStorePath).parent_path() / "host.sqlite3").string();
}

}  // namespace tidemew::host
