#pragma once
#include <string>

namespace eng {

// An advisory lock held for as long as this object lives, so that only one process at a time
// runs on a store. It is taken on "<store>.lock"; where that file cannot be made (a read-only
// folder) on the store file itself, or on its folder when there is no store yet, so that two
// copies never both run. The system drops it when the process dies, however it dies, so a lock
// is never stale; the lock file stays (removing it would race a newcomer).
class StoreLock {
  public:
    enum class State {
        Held,       // this process holds the lock
        Elsewhere,  // another running process holds it
        Refused,    // nothing can be locked (a link or a folder planted at the lock's name, ...)
    };

    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    const std::string& path() const { return path_; }
    // Why the lock was refused, in one line naming the file ("" unless Refused).
    const std::string& problem() const { return problem_; }

  private:
    std::string path_;
    std::string problem_;
    int fd_ = -1;
    State state_ = State::Refused;
};

// Why `path` may not be used as a store file: "" for a regular file (links followed) or for
// nothing there, else one line ("... is a folder", "... is not a regular file"). The kind is
// told from the opened file, never by name; opening never blocks (a FIFO) and never follows a
// link when `followLinks` is false.
std::string notARegularFile(const std::string& path, bool followLinks = true);

// A file name as it may be shown: control characters and other bytes that would move the
// cursor or ring a bell come out as \xNN escapes.
std::string printablePath(const std::string& path);

}  // namespace eng
