/*
 * Resolves a resource name to the path of a regular file and reports names that were not found. A
 * lookup vets the name as text, then tries the search folders in order and last the root itself,
 * so the first folder that has the file wins. The file system is asked again on each call; no
 * found path is cached.
 */
#include "engine/Resources.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/Observer.h"

namespace eng {

namespace {

// Bare relative names only: no absolute paths, no backslashes, no ".." component, no NUL.
bool isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole components are compared, so "a/.." is refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

std::string Resources::fullPath(const std::string& name) const {
    if (!isSafeName(name)) return "";
    for (const std::string& folder : search_) {
        // An empty folder name is skipped here too; the root itself is tried after the loop.
        if (!isSafeName(folder)) continue;
        std::string candidate = join(join(root_, folder), name);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string direct = join(root_, name);
    return isRegularFile(direct) ? direct : "";
}

void Resources::reportMissing(const std::string& name) {
    if (!reported_.insert(name).second) return;
    if (observer_ != nullptr) {
        observer_->onMissing(name);
        return;
    }
    std::fprintf(stderr, "missing: %s\n", name.c_str());
}

}  // namespace eng
