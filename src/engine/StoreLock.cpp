/*
 * Takes an exclusive flock without waiting and records the outcome once, in the constructor; the
 * open descriptor carries the lock, so closing it lets go.
 */
#include "engine/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {

// Read-only is enough for flock, so a lock file someone else made still works.
int openLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    return fd;
}

}  // namespace

StoreLock::StoreLock(const std::string& storePath) : path_(storePath + ".lock") {
    fd_ = openLockFile(path_);
    if (fd_ < 0) return;
    int rc;
    // A signal can interrupt flock, so EINTR means another try, not a refusal by another holder.
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Elsewhere : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
