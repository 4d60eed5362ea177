#include "engine/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

namespace {

constexpr int kProbeFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

std::string kindText(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISLNK(mode)) return "is a link, not a regular file";
    return "is not a regular file";
}

std::string failed(const std::string& what, int err) {
    return "cannot lock " + printablePath(what) + ": " + std::strerror(err);
}

// The object that stands in for a lock file that cannot be made: the store file, else the
// folder it would be in.
int openStandIn(const std::string& storePath, std::string& problem) {
    int fd = ::open(storePath.c_str(), O_RDONLY | kProbeFlags);
    if (fd < 0 && errno == ENOENT) {
        std::filesystem::path parent = std::filesystem::path(storePath).parent_path();
        std::string folder = parent.empty() ? "." : parent.string();
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | kProbeFlags);
        if (fd < 0) problem = failed(folder, errno);
        return fd;
    }
    if (fd < 0) {
        problem = failed(storePath, errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = printablePath(storePath) + " " + kindText(st.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

StoreLock::StoreLock(const std::string& storePath) : path_(storePath + ".lock") {
    // Read-only is enough for flock, so a lock file someone else made still works.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | kProbeFlags, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | kProbeFlags);
    bool standIn = false;
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ENOENT)) {
        fd_ = openStandIn(storePath, problem_);
        if (fd_ < 0) return;
        standIn = true;
    }
    if (fd_ < 0 && errno == ENOTDIR) {
        // The folder cannot exist (a file stands in its place): no store can be there either,
        // so there is nothing two games could share, and nothing to guard.
        state_ = State::Held;
        return;
    }
    if (fd_ < 0) {
        int err = errno;
        struct stat st;
        bool planted =
            (err == ELOOP || err == EISDIR || err == ENXIO) && ::lstat(path_.c_str(), &st) == 0;
        problem_ = planted ? printablePath(path_) + " " + kindText(st.st_mode) : failed(path_, err);
        return;
    }
    struct stat st;
    if (!standIn && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        problem_ = printablePath(path_) + " " + kindText(st.st_mode);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::Elsewhere;
    } else {
        problem_ = failed(path_, errno);
    }
    ::close(fd_);
    fd_ = -1;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string notARegularFile(const std::string& path, bool followLinks) {
    int fd = ::open(path.c_str(), O_RDONLY | kProbeFlags | (followLinks ? 0 : O_NOFOLLOW));
    struct stat st;
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) return {};
        // A socket cannot be opened at all, a link not followed gives ELOOP: told apart by
        // name, since there is no file to ask. Anything else (no permission) is the store's
        // own business: it tells unreadable files apart itself.
        if ((err == ENXIO || err == ELOOP || err == EOPNOTSUPP) && ::lstat(path.c_str(), &st) == 0)
            return printablePath(path) + " " + kindText(st.st_mode);
        return {};
    }
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? std::string() : printablePath(path) + " " + kindText(st.st_mode);
}

std::string printablePath(const std::string& path) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f && c != '\\') {
            out += c;
            continue;
        }
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 15];
    }
    return out;
}

}  // namespace eng
