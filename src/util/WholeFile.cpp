/*
 * Replaces a file's content by filling a temporary file and renaming it over the name. Each step
 * that matters to the result runs or counts only while no earlier one has failed, but the
 * descriptor is closed either way. The version that takes bytes hands writeAll to the general one
 * as its `fill`.
 */
#include "util/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tidemew::util {

int writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // Without this a write that takes nothing would loop forever.
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

WholeFileWrite writeWholeFile(const std::string& path, const std::function<int(int fd)>& fill,
                              const std::string& temp) {
    WholeFileWrite result;
    std::vector<char> name;
    int fd = -1;
    if (temp.empty()) {
        const std::filesystem::path target(path);
        const std::string pattern =
            (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        // mkostemp writes the chosen name into this buffer, so it must be writable and
        // null-terminated; the rename and unlink below use it.
        name.assign(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd = ::mkostemp(name.data(), O_CLOEXEC);
    } else {
        name.assign(temp.begin(), temp.end());
        name.push_back('\0');
        fd = ::open(name.data(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (fd < 0) return {WholeFileWrite::Step::Create, errno};
    auto fail = [&result](WholeFileWrite::Step step, int error) {
        // Keeps the first failure, so a failing close does not hide why the fill failed.
        if (result.ok()) result = {step, error};
    };
    if (const int error = fill ? fill(fd) : 0; error != 0) fail(WholeFileWrite::Step::Fill, error);
    // Synced before the rename, or a crash could leave the new name on content that never reached
    // the disk.
    if (result.ok() && ::fsync(fd) != 0) fail(WholeFileWrite::Step::Sync, errno);
    ::fchmod(fd, 0644);  // mkostemp made it 0600; a file system without modes keeps its own
    if (::close(fd) != 0) fail(WholeFileWrite::Step::Close, errno);
    if (result.ok() && std::rename(name.data(), path.c_str()) != 0) {
        fail(WholeFileWrite::Step::Rename, errno);
    }
    // After a successful rename the temporary name is gone, so only a failure has something to
    // remove.
    if (!result.ok()) ::unlink(name.data());
    return result;
}

WholeFileWrite writeWholeFile(const std::string& path, std::string_view bytes,
                              const std::string& temp) {
    return writeWholeFile(
        path, [bytes](int fd) { return writeAll(fd, bytes); }, temp);
}

}  // namespace tidemew::util
