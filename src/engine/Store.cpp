#include "engine/Store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/Engine.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct Value {
    bool isText = false;
    int32_t number = 0;
    std::string text;
};

void storeLog(Observer* target, const std::string& line) {
    if (target == nullptr && Engine::current() != nullptr) target = Engine::current()->observer();
    if (target != nullptr) {
        target->onLog(line);
        return;
    }
    std::fprintf(stderr, "log: %s\n", line.c_str());
}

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
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// "<path>.corrupt-<unix time>" or, when taken, the same with "-1", "-2", ...
std::string asideName(const std::string& path) {
    std::string base =
        path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    for (int n = 1; pathExists(name) || pathExists(name + "-wal") || pathExists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

struct Store::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* putInt = nullptr;
    sqlite3_stmt* putText = nullptr;
    std::map<std::string, Value> cache;
    Observer* logTarget = nullptr;
    bool busy = false;  // the last open failed only because another connection held a lock

    ~Impl() { close(); }

    void close() {
        sqlite3_finalize(putInt);
        sqlite3_finalize(putText);
        putInt = putText = nullptr;
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool exec(const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool quickCheckOk() {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
            return false;
        bool ok = sqlite3_step(st) == SQLITE_ROW;
        if (ok) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            ok = t != nullptr && std::string(reinterpret_cast<const char*>(t)) == "ok";
        }
        sqlite3_finalize(st);
        return ok;
    }

    bool loadAll() {
        sqlite3_stmt* st = nullptr;
        const char* sql = "SELECT key, ivalue, tvalue FROM kv";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) loadRow(st);
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }

    void loadRow(sqlite3_stmt* st) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (k == nullptr) return;
        Value v;
        if (sqlite3_column_type(st, 2) != SQLITE_NULL) {
            v.isText = true;
            const unsigned char* t = sqlite3_column_text(st, 2);
            v.text.assign(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 2));
        } else {
            v.number = clampToInt32(sqlite3_column_int64(st, 1));
        }
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(st, 0));
        cache[key] = std::move(v);
    }

    // Opens and validates the file; false leaves nothing open.
    bool open(const std::string& path) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        bool ok = sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK;
        // Until the file has passed its check, closing must not checkpoint: that would delete
        // the write-ahead log of a file that is about to be kept aside as it was.
        if (ok)
            ok = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK;
        if (ok) sqlite3_busy_timeout(db, 2000);
        ok = ok && quickCheckOk();
        ok = ok && exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL");
        ok = ok && exec(
                       "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, ivalue INTEGER, "
                       "tvalue TEXT)");
        ok = ok && prepare() && loadAll();
        ok = ok && sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr) == SQLITE_OK;
        if (!ok) {
            busy = db != nullptr && isBusy(sqlite3_extended_errcode(db));
            close();
            cache.clear();
        }
        return ok;
    }

    static bool isBusy(int rc) {
        int primary = rc & 0xFF;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }

    bool prepare() {
        const char* i = "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, NULL)";
        const char* t = "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, NULL, ?2)";
        return sqlite3_prepare_v3(db, i, -1, SQLITE_PREPARE_PERSISTENT, &putInt, nullptr) ==
                   SQLITE_OK &&
               sqlite3_prepare_v3(db, t, -1, SQLITE_PREPARE_PERSISTENT, &putText, nullptr) ==
                   SQLITE_OK;
    }

    // Runs one prepared upsert; in autocommit mode the step is its own committed transaction.
    void run(sqlite3_stmt* st, const std::string& key) {
        if (st == nullptr) return;
        if (sqlite3_step(st) != SQLITE_DONE)
            storeLog(logTarget, "store: could not save " + key + ": " + sqlite3_errmsg(db));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

namespace {

void moveAside(const std::string& path, Observer* target) {
    std::string aside = asideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        storeLog(target, "store: " + path + " is unusable and could not be moved aside (" +
                             ec.message() + ")");
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (pathExists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    storeLog(target, "store: " + path + " could not be opened or was corrupt; moved it to " +
                         aside + " and started a fresh store");
}

}  // namespace

Store::Store(const std::string& path) : Store(path, nullptr) {}

Store::Store(const std::string& path, Observer* logTarget)
    : impl_(std::make_unique<Impl>()), path_(path) {
    impl_->logTarget = logTarget;
    if (path_.empty()) path_ = defaultDataDir() + "/store.sqlite3";
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (impl_->open(path_)) return;
    // A file locked by someone else is not damaged: it is left alone, not moved aside.
    if (impl_->busy) {
        storeLog(logTarget, "store: " + path_ +
                                " is locked by another program; values are kept in memory only");
        return;
    }
    if (pathExists(path_)) moveAside(path_, logTarget);
    if (impl_->open(path_)) return;
    storeLog(logTarget, "store: cannot open " + path_ + "; values are kept in memory only");
}

Store::~Store() = default;

bool Store::isOpen() const {
    return impl_->db != nullptr;
}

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
    Value& v = impl_->cache[key];
    v.isText = false;
    v.number = value;
    v.text.clear();
    sqlite3_stmt* st = impl_->putInt;
    if (st == nullptr) return;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, value);
    impl_->run(st, key);
}

void Store::setText(const std::string& key, const std::string& value) {
    Value& v = impl_->cache[key];
    v.isText = true;
    v.number = 0;
    v.text = value;
    sqlite3_stmt* st = impl_->putText;
    if (st == nullptr) return;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    impl_->run(st, key);
}

// With synchronous=NORMAL a commit reaches the WAL but is not fsynced; a checkpoint syncs the
// WAL, copies it into the database file and syncs that, so everything set so far is on disk.
void Store::flush() {
    if (impl_->db == nullptr) return;
    int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        storeLog(impl_->logTarget,
                 std::string("store: flush failed: ") + sqlite3_errmsg(impl_->db));
}

std::vector<std::pair<std::string, std::string>> Store::all() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(impl_->cache.size());
    for (const auto& [key, v] : impl_->cache)
        out.emplace_back(key, v.isText ? v.text : std::to_string(v.number));
    return out;
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tidemew";
    const char* home = std::getenv("HOME");
    std::string h = home != nullptr && home[0] != '\0' ? home : ".";
    return h + "/.local/share/tidemew";
}

}  // namespace eng
