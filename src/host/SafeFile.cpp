/*
 * Replaces a file by way of a temporary one, so the target name shows either the old contents or
 * the complete new ones. The copy is written, synced, given its permissions and closed before the
 * rename. Errors travel as text, with an empty string for success; the first one is kept and the
 * temporary file is removed.
 */
#include "host/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tidemew::host {

namespace {

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string copyBytes(int from, int to) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errnoText("reading the picture");
        if (n == 0) return {};
        // write may take only part of the buffer, so it is repeated from done until all n bytes
        // are out.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return errnoText("writing the picture");
            done += w;
        }
    }
}

std::string writeTemporary(const std::string& source, int to) {
    int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return errnoText(source);
    std::string why = copyBytes(from, to);
    ::close(from);
    // Synced before the rename, so that the new name does not point to data still unwritten after
    // a crash.
    if (why.empty() && ::fsync(to) != 0) why = errnoText("syncing the picture");
    return why;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string replaceFile(const std::string& source, const std::string& target) {
    if (isFolder(target)) return target + " is a folder";
    std::filesystem::path t(target);
    // Placed in the target's own folder because rename cannot cross file systems.
    std::string templ = (t.parent_path() / ("." + t.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return errnoText("a temporary file beside " + target);
    std::string why = writeTemporary(source, fd);
    // mkostemp creates the file for its owner only; 0644 lets others read the picture.
    if (::fchmod(fd, 0644) != 0 && why.empty()) why = errnoText("the picture's permissions");
    if (::close(fd) != 0 && why.empty()) why = errnoText("closing the picture");
    if (why.empty() && std::rename(name.data(), target.c_str()) != 0)
        why = errnoText("renaming it to " + target);
    if (!why.empty()) ::unlink(name.data());
    return why;
}

}  // namespace tidemew::host
