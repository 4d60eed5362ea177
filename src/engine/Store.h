#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Observer;

// What the player should be told about the store, once each.
// The ones that say nothing is being saved tell which fault it is; each is told once per spell,
// and SavingAgain once when a spell ends (the values kept meanwhile are then saved).
enum class StoreNotice {
    MovedAside,   // the file was damaged; detail: where it was kept
    NotSaving,    // the file cannot be written (permission, I/O error); detail: the store's path
    ReadOnly,     // the file or its folder is read-only; detail: the store's path
    DiskFull,     // the disk is full; detail: the store's path
    InUse,        // another program holds the file; detail: the store's path
    Unreadable,   // the file could not even be read: it is left as it is and never written
    SavingAgain,  // the file can be written again and holds every value; detail: the path
};
// The fault an SQLite result code (and the system's error behind it, when known) stands for, as
// a notice (NotSaving when none fits better).
StoreNotice noticeForFailure(int sqliteCode, int systemError = 0);
using StoreNoticeHandler = std::function<void(StoreNotice, const std::string& detail)>;

// One row of a store file as SQLite holds it: an integer (not clamped) or a text.
struct StoreRow {
    std::string key;
    bool isText = false;
    int64_t number = 0;
    std::string text;
};

// Why a store file could not be read or written: the SQLite code (0 when the system's error
// alone says it) and the system's error behind it (0 when not known).
struct StoreFileFault {
    int code = 0;
    int systemError = 0;
};

// The persistent key-value store: one SQLite table (key, integer value, text value) in WAL mode
// with synchronous=NORMAL; reads come from a memory cache.
//
// Sets wait in memory until the next commit, which writes all of them in one transaction: the
// engine commits when each step (an input event with its callbacks, a frame) returns, so a
// process killed at any instant leaves every step wholly saved or not at all. A set to the value
// the key already holds changes nothing and is not written again.
//
// Its file fails by the policy it shares with the host's store (engine/StoreFailures.h). A
// damaged file is moved aside (kept) and a fresh store starts. A file that cannot be read or
// written is never moved: the game plays on in memory and later commits try again (unless the
// file could not even be read, which is then left as it is). A file busy with another program
// is waited for briefly. Only one process runs on a store: a lock file beside it is held while
// the store is open.
class Store {
  public:
    explicit Store(const std::string& path);
    // Same, with the store's log lines going to `logTarget` (when not null) instead of the
    // current engine's observer; for callers that open a store before the engine exists.
    Store(const std::string& path, Observer* logTarget);
    // Commits what is still waiting; closing copies the log into the database file.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int32_t getInt(const std::string& key) const;  // 0 when missing
    void setInt(const std::string& key, int32_t value);
    std::string getText(const std::string& key) const;  // "" when missing
    void setText(const std::string& key, const std::string& value);
    // Writes every set made since the last commit in one transaction. After a failure, later
    // commits try again, at most about once a second.
    void commit();
    // The game's flush: commits at once.
    void flush();
    // Commits (waiting a little longer for a busy file), then copies the write-ahead log into
    // the database file and syncs it: for the app going to the background and for its end.
    void checkpoint();
    // Every key with its value as text (integers in decimal), sorted by key.
    std::vector<std::pair<std::string, std::string>> all() const;
    const std::string& path() const { return path_; }
    // A database connection is open (the values are being saved, or can be).
    bool isOpen() const;
    // Another running process holds this store: nothing was read and nothing will be written.
    bool lockedElsewhere() const;
    // Why no game may run on this store, in one line ("" when one may): another game holds
    // it, its path is not a regular file, or nothing there can be locked.
    const std::string& refusal() const;
    // Every value set so far is saved or waits only for the next commit.
    bool isSaving() const;
    // Receives the notices raised so far at once, and every later one.
    void setNoticeHandler(StoreNoticeHandler handler);

    // --- whole files, for moving a save (no store object runs on them meanwhile) ---

    // A snapshot of every row of the store file at `path` (which must exist), sorted by key.
    // Reading changes nothing in it: as the last connection it folds the write-ahead log back
    // into the file, as the game does on closing, and a file in a read-only folder is read as it
    // is. False with `why` set when it cannot be read.
    static bool readFile(const std::string& path, std::vector<StoreRow>& rows, StoreFileFault& why);
    // A new store file at `path` (absent or empty) holding exactly `rows`, written in one
    // transaction with no journal left beside it and synced, with `mode` as its permissions. On
    // failure nothing is left at `path`.
    static bool createFile(const std::string& path, const std::vector<StoreRow>& rows,
                           unsigned mode, StoreFileFault& why);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// Where the store lives by default: $XDG_DATA_HOME/tidemew/ or ~/.local/share/tidemew/.
std::string defaultDataDir();

}  // namespace eng
