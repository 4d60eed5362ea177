#pragma once
#include <set>
#include <string>
#include <vector>

namespace eng {

// Finds resource files by bare name: pictures in the search path folders under the root,
// other names (e.g. "sound/x.mp3") relative to the root itself.
class Observer;

class Resources {
  public:
    // Missing names are reported to `observer` (stderr when null).
    explicit Resources(Observer* observer = nullptr) : observer_(observer) {}
    void setRoot(const std::string& root) { root_ = root; }
    const std::string& root() const { return root_; }
    // Folder names under the root (e.g. {"ipad"}).
    void setSearchPaths(std::vector<std::string> paths) { search_ = std::move(paths); }
    const std::vector<std::string>& searchPaths() const { return search_; }
    // Full path, or "" when not found. Names are never allowed to climb out of the root.
    std::string fullPath(const std::string& name) const;
    // Reports a missing name once (to the observer's missing line).
    void reportMissing(const std::string& name);

  private:
    Observer* observer_;
    std::string root_;
    std::vector<std::string> search_;
    std::set<std::string> reported_;
};

}  // namespace eng
