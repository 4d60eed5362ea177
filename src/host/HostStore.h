#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace tidemew::host {

// The host's own state in its own SQLite file (never the game's store): the can balance, the
// cans its offers have earned but not yet credited, the achievements and leaderboards
// reported, the notifications pending and a record of analytics events. Every value goes
// through bound parameters.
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

    // ":memory:" keeps nothing. A file that cannot be opened falls back to memory.
    explicit HostStore(const std::string& path);
    ~HostStore();
    HostStore(const HostStore&) = delete;
    HostStore& operator=(const HostStore&) = delete;
    bool isPersistent() const { return persistent_; }

    int32_t balance() const;
    void setBalance(int32_t value);
    int32_t pendingCredit() const;
    void setPendingCredit(int32_t value);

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
    bool open(const std::string& path);
    void createTables();
    int64_t stateValue(const char* name) const;
    void setStateValue(const char* name, int64_t value);
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

// Beside the game's store: <data dir>/host.sqlite3.
std::string defaultHostStorePath();
// The host's file for a run: `chosen` when given, else beside the game's store (the default one
// when `gameStorePath` is empty too).
std::string hostStorePathFor(const std::string& gameStorePath, const std::string& chosen);

}  // namespace tidemew::host
