#include "engine/Store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>

#include "engine/Engine.h"
#include "engine/SqliteFile.h"
#include "engine/StoreFailures.h"
#include "engine/StoreLock.h"

namespace eng {

namespace fs = std::filesystem;
using sqlfile::Failure;

namespace {

// How long one attempt waits for a file busy with another program (the pause before the next
// try after a failure is the failure policy's).
constexpr int kOpenWaitMs = 250;
constexpr int kCommitWaitMs = 100;
constexpr int kLastCommitWaitMs = 400;

struct Value {
    bool isText = false;
    bool pending = false;  // set since the last commit that reached the file
    bool clamped = false;  // read from the file as an integer out of range: not what it holds
    int32_t number = 0;
    std::string text;
};

// A given target wins over the current engine's observer; stderr is used when there is neither, as
// when a store opens before the engine exists.
void storeLog(Observer* target, const std::string& line) {
    if (target == nullptr && Engine::current() != nullptr) target = Engine::current()->observer();
    if (target != nullptr) {
        target->onLog(line);
        return;
    }
    std::fprintf(stderr, "log: %s\n", line.c_str());
}

// SQLite integers have 64 bits, so a row edited elsewhere may not fit: 3000000000 reads as
// 2147483647 instead of wrapping to a negative number.
int32_t clampToInt32(sqlite3_int64 v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// A text that is a plain decimal integer (as a hand edit might leave) still reads as a number.
bool parseInt32(const std::string& s, int32_t& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole string must be consumed: "12" gives 12, while "12x" stops one byte early and is
    // refused. errno catches values beyond even 64 bits.
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// Test seam for the crash tests: TIDEMEW_TEST_STORE_SETS=N ends the process with SIGKILL right
// after its N-th set (counted over the whole process); "trace" prints every set to stderr.
void countSet(const std::string& key) {
    static const char* mode = std::getenv("TIDEMEW_TEST_STORE_SETS");
    static const long killAt = mode != nullptr ? std::strtol(mode, nullptr, 10) : 0;
    static long sets = 0;
    if (mode == nullptr) return;
    ++sets;
    if (killAt <= 0) std::fprintf(stderr, "store set %ld: %s\n", sets, key.c_str());
    if (killAt > 0 && sets == killAt) std::raise(SIGKILL);
}

// The store's one table.
const char* const kTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, ivalue INTEGER, tvalue TEXT)";

StoreRow rowFrom(const sqlfile::Statement& st) {
    StoreRow r;
    r.key = st.text(0);
    if (!st.isNull(2)) {
        r.isText = true;
        r.text = st.text(2);
    } else {
        r.number = st.integer(1);
    }
    return r;
}

bool hasTable(sqlite3* db) {
    sqlfile::Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
    return st.step();
}

int loadInto(sqlite3* db, std::map<std::string, Value>& out) {
    if (!hasTable(db)) return SQLITE_OK;
    sqlfile::Statement st(db, "SELECT key, ivalue, tvalue FROM kv");
    if (st.prepared() != SQLITE_OK) return st.prepared();
    while (st.step()) {
        if (st.isNull(0)) continue;
        const StoreRow r = rowFrom(st);
        Value& v = out[r.key];
        v.isText = r.isText;
        v.text = r.text;
        v.number = r.isText ? 0 : clampToInt32(r.number);
        v.clamped = !r.isText && v.number != r.number;
    }
    return st.done() ? SQLITE_OK : sqlite3_extended_errcode(db);
}

// A failure never comes back as SQLITE_OK, even if the connection has no error code to show for
// it.
int exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    int rc = sqlite3_extended_errcode(db);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

bool readRows(sqlfile::Connection& db, std::vector<StoreRow>& rows) {
    rows.clear();
    sqlfile::Statement all(db, "SELECT key, ivalue, tvalue FROM kv ORDER BY key");
    while (all.step()) rows.push_back(rowFrom(all));
    if (all.done()) return true;
    rows.clear();
    return false;
}

bool insertAll(sqlfile::Connection& db, const std::vector<StoreRow>& rows) {
    sqlfile::Statement put(db, "INSERT INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, ?3)");
    for (const StoreRow& r : rows) {
        put.bind(1, r.key);
        if (r.isText) {
            put.bindNull(2).bind(3, r.text);
        } else {
            put.bind(2, r.number).bindNull(3);
        }
        if (put.run() != SQLITE_OK) return false;
    }
    return true;
}

}  // namespace

struct Store::Impl {
    Impl(const std::string& storePath, Observer* target)
        : path(storePath), logTarget(target), policy(storePath, [target](const std::string& line) {
              storeLog(target, "store: " + line);
          }) {}

    std::string path;
    Observer* logTarget = nullptr;
    StoreFailurePolicy policy;
    sqlite3* db = nullptr;
    std::unique_ptr<sqlfile::Statement> putInt;
    std::unique_ptr<sqlfile::Statement> putText;
    // A commit runs once a step: its transaction's statements are prepared once, not parsed
    // again each time.
    std::unique_ptr<sqlfile::Statement> begin;
    std::unique_ptr<sqlfile::Statement> end;
    std::unique_ptr<sqlfile::Statement> rollback;
    std::map<std::string, Value> cache;
    std::vector<std::string> pending;  // the keys whose values wait for a commit, once each
    int lastErrno = 0;                 // the system's error behind the last failure

    // The body runs before the members are destroyed, so the connection is closed, with its
    // checkpoint, while the lock is still held.
    ~Impl() { close(); }

    void log(const std::string& line) const { policy.log(line); }

    // True when `key` already holds exactly this value, in the file or waiting for the next
    // commit: setting it again changes nothing, so it is not written again (a launch that
    // finds nothing new then writes nothing before its first frame).
    bool holds(const std::string& key, bool isText, int32_t number, const std::string& text) const {
        auto it = cache.find(key);
        if (it == cache.end() || it->second.isText != isText || it->second.clamped) return false;
        return isText ? it->second.text == text : it->second.number == number;
    }

    // The cached value of `key`, marked to be written at the next commit.
    Value& set(const std::string& key) {
        Value& v = cache[key];
        v.clamped = false;
        if (!v.pending) {
            v.pending = true;
            pending.push_back(key);
        }
        return v;
    }

    void close() {
        for (auto* st : {&putInt, &putText, &begin, &end, &rollback}) st->reset();
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    // --- opening ---

    struct Opened {
        Failure failure = Failure::None;
        int code = SQLITE_OK;
        bool loaded = false;  // the cache holds the file's contents
    };

    Opened fail(int code, bool loaded) {
        lastErrno = db != nullptr ? sqlite3_system_errno(db) : lastErrno;
        close();
        return {sqlfile::classify(code) == Failure::None ? Failure::Unavailable
                                                         : sqlfile::classify(code),
                code, loaded};
    }

    // Opens the file for reading and writing, checks it and loads every value.
    Opened openAndLoad() {
        int rc = sqlfile::openChecked(path, &db, kOpenWaitMs, lastErrno);
        if (rc != SQLITE_OK) return fail(rc, false);
        std::map<std::string, Value> values;
        rc = loadInto(db, values);
        if (rc != SQLITE_OK) return fail(rc, false);
        cache = std::move(values);
        rc = prepareWriting();
        if (rc != SQLITE_OK) return fail(rc == SQLITE_ERROR ? SQLITE_READONLY : rc, true);
        sqlfile::passedCheck(db);
        return {};
    }

    // What a file that cannot be written still offers.
    bool loadReadOnly() {
        sqlite3* reader = nullptr;
        int rc = sqlfile::openForReading(path, &reader);
        std::map<std::string, Value> values;
        if (rc == SQLITE_OK) rc = loadInto(reader, values);
        // Closed whatever rc is: openForReading can hand back an open connection together with a
        // failed check.
        sqlite3_close_v2(reader);
        if (rc != SQLITE_OK) return false;
        cache = std::move(values);
        return true;
    }

    int prepareWriting() {
        if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
        int rc = exec(db, "PRAGMA journal_mode=WAL");
        if (rc == SQLITE_OK) rc = exec(db, "PRAGMA synchronous=NORMAL");
        if (rc == SQLITE_OK) rc = exec(db, kTable);
        if (rc != SQLITE_OK) return rc;
        const char* i = "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, NULL)";
        const char* t = "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, NULL, ?2)";
        const std::pair<const char*, std::unique_ptr<sqlfile::Statement>*> statements[] = {
            {i, &putInt},
            {t, &putText},
            {"BEGIN IMMEDIATE", &begin},
            {"COMMIT", &end},
            {"ROLLBACK", &rollback}};
        for (const auto& [sql, st] : statements) {
            *st = std::make_unique<sqlfile::Statement>(db, sql, SQLITE_PREPARE_PERSISTENT);
            if ((*st)->prepared() != SQLITE_OK) return (*st)->prepared();
        }
        return SQLITE_OK;
    }

    // Nothing is read from a file another game holds: this process writes nothing to it.
    void open() {
        if (!policy.admit("it is left alone")) return;
        Opened o = openAndLoad();
        if (o.failure == Failure::Corrupt) {
            cache.clear();
            o = policy.damaged(o.code) ? openAndLoad()
                                       : Opened{Failure::Unavailable, o.code, false};
        }
        if (o.failure == Failure::None) return;
        if (o.failure == Failure::Busy) {
            if (!o.loaded) cache.clear();
            return policy.openedBusy(o.loaded);
        }
        const bool read = o.loaded || loadReadOnly();
        if (!read) cache.clear();
        policy.openFailed(o.code, lastErrno, read);
    }

    // --- committing ---

    void commit(bool last) {
        if (pending.empty() || !policy.mayWrite() || !policy.due(last)) return;
        lastErrno = 0;
        int rc = db != nullptr ? SQLITE_OK : reopenForWriting();
        if (rc == SQLITE_OK) rc = writePending(last ? kLastCommitWaitMs : kCommitWaitMs);
        if (rc == SQLITE_OK) {
            for (const std::string& key : pending) cache[key].pending = false;
            pending.clear();
            return policy.written();
        }
        if (sqlfile::classify(rc) != Failure::Busy) close();
        policy.writeFailed(rc, lastErrno);
    }

    // Skips the check and the load done at opening: the cache already holds the base and newer
    // values, and loading again would overwrite those still pending.
    int reopenForWriting() {
        int rc = sqlfile::openDatabase(path, false, &db);
        if (rc == SQLITE_OK) rc = prepareWriting();
        if (rc != SQLITE_OK) close();
        return rc;
    }

    int writePending(int waitMs) {
        sqlite3_busy_timeout(db, waitMs);
        int rc = begin->run();
        if (rc != SQLITE_OK) return rc;
        for (const std::string& key : pending) {
            rc = put(key, cache[key]);
            if (rc != SQLITE_OK) break;
        }
        if (rc == SQLITE_OK) rc = end->run();
        if (rc != SQLITE_OK) lastErrno = sqlite3_system_errno(db);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) rollback->run();
        return rc;
    }

    int put(const std::string& key, const Value& v) {
        if (v.isText) return putText->bind(1, key).bind(2, v.text).run();
        return putInt->bind(1, key).bind(2, int64_t{v.number}).run();
    }
};

Store::Store(const std::string& path) : Store(path, nullptr) {}

Store::Store(const std::string& path, Observer* logTarget)
    : path_(path.empty() ? defaultDataDir() + "/store.sqlite3" : path) {
    impl_ = std::make_unique<Impl>(path_, logTarget);
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    impl_->open();
}

Store::~Store() {
    impl_->commit(true);
    if (!impl_->pending.empty() && impl_->policy.mayWrite())
        impl_->log(std::to_string(impl_->pending.size()) + " values could not be saved to " +
                   path_);
}

bool Store::isOpen() const {
    return impl_->db != nullptr;
}

bool Store::lockedElsewhere() const {
    return impl_->policy.lockedElsewhere();
}

const std::string& Store::refusal() const {
    return impl_->policy.refusal();
}

bool Store::isSaving() const {
    return impl_->policy.mayWrite() && !impl_->policy.failing();
}

void Store::setNoticeHandler(StoreNoticeHandler handler) {
    impl_->policy.setNoticeHandler(std::move(handler));
}

// Text that is no 32-bit decimal integer reads as 0, just like a missing key.
int32_t Store::getInt(const std::string& key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return 0;
    if (!it->second.isText) return it->second.number;
    int32_t v = 0;
    return parseInt32(it->second.text, v) ? v : 0;
}

std::string Store::getText(const std::string& key) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return "";
    return it->second.isText ? it->second.text : std::to_string(it->second.number);
}

void Store::setInt(const std::string& key, int32_t value) {
    if (!impl_->holds(key, false, value, {})) {
        Value& v = impl_->set(key);
        v.isText = false;
        v.number = value;
        v.text.clear();
    }
    countSet(key);
}

void Store::setText(const std::string& key, const std::string& value) {
    if (!impl_->holds(key, true, 0, value)) {
        Value& v = impl_->set(key);
        v.isText = true;
        v.number = 0;
        v.text = value;
    }
    countSet(key);
}

void Store::commit() {
    impl_->commit(false);
}

void Store::flush() {
    impl_->commit(false);
}

// With synchronous=NORMAL a commit reaches the WAL but is not synced; a checkpoint syncs the
// WAL, copies it into the database file and syncs that, so everything committed is on disk.
void Store::checkpoint() {
    impl_->commit(true);
    // No connection means the commit could not open the file or was not allowed to write it; there
    // is no log to copy.
    if (impl_->db == nullptr) return;
    int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy is not logged as a failure: another connection held the checkpoint up, and the
    // committed rows remain in the write-ahead log.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        impl_->log(std::string("checkpoint of ") + path_ + " failed: " + sqlite3_errstr(rc));
}

std::vector<std::pair<std::string, std::string>> Store::all() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(impl_->cache.size());
    for (const auto& [key, v] : impl_->cache)
        out.emplace_back(key, v.isText ? v.text : std::to_string(v.number));
    return out;
}

bool Store::readFile(const std::string& path, std::vector<StoreRow>& rows, StoreFileFault& why) {
    // Opened for writing but only read: as the last connection it folds the log back into the
    // file and removes it on closing, as the game does, where a read-only connection would
    // leave an empty log and index beside the store.
    sqlfile::Connection db;
    if (db.open(path, SQLITE_OPEN_READWRITE) && readRows(db, rows)) return true;
    sqlfile::Connection reader;
    if (reader.openForReading(path) && readRows(reader, rows)) return true;
    why.code = reader.code() != 0 ? reader.code() : db.code();
    why.systemError = db.systemError();
    return false;
}

bool Store::createFile(const std::string& path, const std::vector<StoreRow>& rows, unsigned mode,
                       StoreFileFault& why) {
    sqlfile::Connection db;
    bool ok = db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // No journal files are left behind by a finished write, so the file alone is the store.
    ok = ok && db.exec("PRAGMA journal_mode=DELETE") && db.exec("PRAGMA synchronous=FULL");
    ok = ok && db.exec("BEGIN IMMEDIATE") && db.exec(kTable) && insertAll(db, rows);
    ok = ok && db.exec("COMMIT");
    if (!ok) why = {db.code(), db.systemError()};
    db.close();
    if (ok && ::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) {
        why = {0, errno};
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

StoreNotice noticeForFailure(int sqliteCode, int systemError) {
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return StoreNotice::DiskFull;
    if (systemError == EROFS || systemError == EACCES || systemError == EPERM)
        return StoreNotice::ReadOnly;
    switch (sqliteCode & 0xFF) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return StoreNotice::ReadOnly;
        case SQLITE_FULL:
            return StoreNotice::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreNotice::InUse;
        default:
            return StoreNotice::NotSaving;
    }
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the folder would then depend on the working
    // directory. With HOME=/home/u the result is /home/u/.local/share/tidemew; without HOME it
    // starts at the current directory.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tidemew";
    const char* home = std::getenv("HOME");
    std::string h = home != nullptr && home[0] != '\0' ? home : ".";
    return h + "/.local/share/tidemew";
}

}  // namespace eng
