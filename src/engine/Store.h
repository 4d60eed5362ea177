#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Observer;

// The persistent key-value store: one SQLite table (key, integer value, text value) in WAL mode.
// Every set is committed at once; flush makes it durable on disk; reads come from a memory cache.
// A file that cannot be opened or is corrupt is moved aside (kept) and a fresh one is started.
class Store {
  public:
    explicit Store(const std::string& path);
    // Same, with the line about a store moved aside going to `logTarget` (when not null) instead of
    // the current engine's observer; for callers that open a store before the engine exists.
    Store(const std::string& path, Observer* logTarget);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int32_t getInt(const std::string& key) const;  // 0 when missing
    void setInt(const std::string& key, int32_t value);
    std::string getText(const std::string& key) const;  // "" when missing
    void setText(const std::string& key, const std::string& value);
    void flush();
    // Every key with its value as text (integers in decimal), sorted by key.
    std::vector<std::pair<std::string, std::string>> all() const;
    const std::string& path() const { return path_; }
    bool isOpen() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// Where the store lives by default: $XDG_DATA_HOME/tidemew/ or ~/.local/share/tidemew/.
std::string defaultDataDir();

}  // namespace eng
