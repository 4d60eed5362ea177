#pragma once
#include <string>

namespace eng {

// An advisory lock on "<store>.lock", held for as long as this object lives, so that only one
// process at a time runs on a store. The system drops it when the process dies, however it
// dies, so a lock is never stale; the file itself stays (removing it would race a newcomer).
class StoreLock {
  public:
    enum class State {
        Held,         // this process holds the lock
        Elsewhere,    // another running process holds it
        Unavailable,  // no lock file can be made (a read-only folder): nothing to guard
    };

    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace eng
