#pragma once
#include <memory>
#include <string>

namespace tidemew::transfer {

// The advisory lock a running game holds beside its store. Holding it keeps any game from
// starting on the store while a save is being replaced; failing to get it means one runs now.
class StoreLock {
  public:
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Null with `why` set when the lock is held by another process or cannot be taken.
    static std::unique_ptr<StoreLock> tryAcquire(const std::string& storePath, std::string& why);

  private:
    explicit StoreLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace tidemew::transfer
