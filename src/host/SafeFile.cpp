/*
 * Copies one file over another through util::writeWholeFile, which calls back with the descriptor
 * to fill and reports the step it ended at with an errno. replaceFile turns that pair into one
 * line of text, where a failed fill also needs to say whether reading or writing went wrong.
 */
#include "host/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "util/WholeFile.h"

namespace tidemew::host {

namespace {

std::string errnoText(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Copies what is left of `from` to `to`; 0 or the errno, with the side that failed in `why`.
int copyBytes(int from, int to, std::string& why) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since assigning the string may allocate and change errno.
            const int error = errno;
            why = "reading the picture";
            return error;
        }
        if (n == 0) return 0;
        if (const int error =
                util::writeAll(to, std::string_view(buffer.data(), static_cast<size_t>(n)));
            error != 0) {
            why = "writing the picture";
            return error;
        }
    }
}

bool isFolder(const std::string& path) {
    struct stat st;
    // A link to a folder is not a folder to lstat, so replaceFile goes on and replaces the link
    // itself.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string replaceFile(const std::string& source, const std::string& target) {
    if (isFolder(target)) return target + " is a folder";
    std::string side;
    const util::WholeFileWrite w = util::writeWholeFile(target, [&](int to) {
        const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        if (from < 0) {
            const int error = errno;
            side = source;
            return error;
        }
        const int error = copyBytes(from, to, side);
        ::close(from);
        return error;
    });
    using Step = util::WholeFileWrite::Step;
    switch (w.step) {
        case Step::Done:
            return {};
        case Step::Create:
            return errnoText("a temporary file beside " + target, w.error);
        case Step::Fill:
            // Here side is the source's path when it could not be opened, else what copyBytes was
            // doing, as in "writing the picture: No space left on device".
            return errnoText(side, w.error);
        case Step::Sync:
            return errnoText("syncing the picture", w.error);
        case Step::Close:
            return errnoText("closing the picture", w.error);
        case Step::Rename:
            return errnoText("renaming it to " + target, w.error);
    }
    return {};
}

}  // namespace tidemew::host
