#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tidemew::util {

// How writeWholeFile ended: the step that failed (Done when none did) and its errno.
struct WholeFileWrite {
    enum class Step { Done, Create, Fill, Sync, Close, Rename };
    Step step = Step::Done;
    int error = 0;
    bool ok() const { return step == Step::Done; }
};

// Writes the bytes `fill` gives to its descriptor (it returns 0, or an errno when it fails) as the
// new content of `path`, so that whoever opens the name finds the old file or the whole new one,
// never a part of it. The bytes go into a temporary file in the same folder, which is synced,
// given mode 0644 where the file system keeps modes (a failure there is not one of the write),
// closed and renamed over the name: a link at the name is replaced, and what it points to stays
// untouched. The temporary file is `temp`, created or emptied without following a
// link, or when `temp` is empty a fresh unique ".NAME.XXXXXX" beside `path`. Whatever fails, the
// temporary file is removed. The folder itself is not synced: a caller whose write decides
// something syncs it.
WholeFileWrite writeWholeFile(const std::string& path, const std::function<int(int fd)>& fill,
                              const std::string& temp = {});
// The same with the bytes at hand.
WholeFileWrite writeWholeFile(const std::string& path, std::string_view bytes,
                              const std::string& temp = {});

// Writes all of `bytes` to `fd`, again after an interruption; 0, or the errno of the failure.
int writeAll(int fd, std::string_view bytes);

}  // namespace tidemew::util
