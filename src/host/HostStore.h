#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/SqliteFile.h"
#include "engine/Store.h"
#include "engine/StoreFailures.h"

struct sqlite3;

namespace tidemew::host {

// The host's own state in its own SQLite file (never the game's store): the can balance, the
// cans its offers have earned but not yet credited, the achievements and leaderboards
// reported, the notifications pending and a record of analytics events. Every value goes
// through bound parameters; every change is its own transaction.
//
// Its file fails by the same policy as the game's store (eng::StoreFailurePolicy): a damaged
// file (not a database, failing its check, or with tables of another shape) is moved aside and
// a fresh one starts; a file that cannot be read or written is never moved: the host works on a
// copy in memory of what it could read and later writes try to put that copy back, about once a
// second; a lock file beside it keeps a second running game off it (that one still reads it,
// but writes nothing).
class HostStore {
  public:
    struct Achievement {
        std::string name;
        int64_t percent = 0;
        bool shown = false;
    };
    struct Notification {
        std::string text;
        int64_t due = 0;
    };
    struct Leaderboard {
        std::string board;
        int64_t score = 0;
    };
    // The player's part of the file, which a save carries: the can balance and what was
    // reported (the rest, pending notifications and offers, belongs to this machine).
    struct PlayerPart {
        int64_t cans = 0;
        std::vector<Achievement> achievements;  // sorted by name
        std::vector<Leaderboard> leaderboards;  // sorted by board
    };
    using LogFn = std::function<void(const std::string&)>;

    // ":memory:" keeps nothing. `log` receives the store's log lines (default: the engine's log
    // when there is one, else standard error).
    explicit HostStore(const std::string& path, LogFn log = {});
    ~HostStore();
    HostStore(const HostStore&) = delete;
    HostStore& operator=(const HostStore&) = delete;
    // Changes reach the file.
    bool isPersistent() const { return persistent_; }
    bool lockedElsewhere() const;
    // Why no game may run on this file, in one line ("" when one may): another game holds it,
    // its path is not a regular file, or nothing there can be locked. Nothing is read then.
    const std::string& refusal() const { return policy_.refusal(); }
    // Puts changes kept in memory (the file was busy, full or read-only) into the file, at most
    // about once a second; the end of the store makes a last attempt.
    void retry() { tryFileAgain(false); }
    // Receives the notices raised so far at once, and every later one.
    void setNoticeHandler(eng::StoreNoticeHandler handler);
    // How long a file that could not be written rests before a change tries it again (a second;
    // tests shorten it). A wait already running ends no later than the new pause.
    void setRetryPause(std::chrono::steady_clock::duration pause);

    // --- whole files, for moving a save (no store object runs on them meanwhile) ---

    // A snapshot of the player's part of the file at `path`; a missing file is an empty part.
    // Reading changes nothing and works in a read-only folder. False with `why` set when the
    // file cannot be read.
    static bool readPlayerPart(const std::string& path, PlayerPart& part, eng::StoreFileFault& why);
    // A new file at `newPath` (nothing may be there) holding the state of `oldPath` (none when
    // it is missing or damaged) with the player's part replaced, written whole in one
    // transaction and synced, with `mode` as its permissions. False with `why` and `whyFile`
    // (the file at fault) set when it cannot be done; nothing is left at `newPath` then.
    static bool writeWithPlayerPart(const std::string& oldPath, const PlayerPart& part,
                                    const std::string& newPath, unsigned mode,
                                    eng::StoreFileFault& why, std::string& whyFile);

    // A balance read below 0 (a hand edit) counts as 0.
    int32_t balance() const;
    void setBalance(int32_t value);
    int32_t pendingCredit() const;
    void setPendingCredit(int32_t value);
    // Both at once, in one transaction (crediting the offers must never pay twice).
    void setBalanceAndPendingCredit(int32_t balance, int32_t credit);

    void recordAchievement(const std::string& name, int64_t percent, bool shown);
    std::vector<Achievement> achievements() const;
    void recordLeaderboard(const std::string& board, int64_t score);
    std::vector<std::pair<std::string, int64_t>> leaderboards() const;
    void recordEvent(const std::string& kind, const std::string& detail);
    std::vector<std::pair<std::string, std::string>> events() const;

    // One pending notification per text: a new one with the same text replaces it.
    void addNotification(const std::string& text, int64_t due);
    void removeNotification(const std::string& text);
    std::vector<Notification> notifications() const;
    // Removes and returns the notifications due at `now` or earlier.
    std::vector<Notification> takeDue(int64_t now);

  private:
    using Binder = std::function<void(eng::sqlfile::Statement&)>;
    void open();
    int openFile();
    bool copyToMemory();
    void write(const char* sql, const Binder& bind);
    int runWrite(const char* sql, const Binder& bind);
    void tryFileAgain(bool last);
    void log(const std::string& line) const;
    int64_t stateValue(const char* name) const;
    void setStateValue(const char* name, int64_t value);

    std::string path_;
    LogFn log_;
    eng::StoreFailurePolicy policy_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

// Beside the game's store: <data dir>/host.sqlite3.
std::string defaultHostStorePath();
// The host's file for a run: `chosen` when given, else beside the game's store (the default one
// when `gameStorePath` is empty too).
std::string hostStorePathFor(const std::string& gameStorePath, const std::string& chosen);

}  // namespace tidemew::host
