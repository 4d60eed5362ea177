/*
 * Takes an exclusive flock on "<store>.lock" without waiting and holds it for as long as the
 * object lives.
 */
#include "main/transfer/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tidemew::transfer {

StoreLock::~StoreLock() {
    // Closing the descriptor releases the lock; the lock file itself stays on disk.
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<StoreLock> StoreLock::tryAcquire(const std::string& storePath, std::string& why) {
    const std::string path = storePath + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot open the lock " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close(), which may change errno; EWOULDBLOCK alone means that somebody else
        // holds the lock.
        const int err = errno;
        ::close(fd);
        why = err == EWOULDBLOCK ? "a game is running on " + storePath + "; close it first"
                                 : "cannot lock " + path + ": " + std::strerror(err);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

}  // namespace tidemew::transfer
