#include "transfer/SaveExporter.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/StoreLock.h"
#include "transfer/GameKeyRules.h"
#include "transfer/HostPartFile.h"
#include "transfer/SaveFile.h"
#include "transfer/StoreRows.h"
#include "transfer/StoreSave.h"
#include "util/WholeFile.h"

namespace tidemew::transfer {

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string targetPath(const std::string& target, int64_t now) {
    if (!isFolder(target) && (target.empty() || target.back() != '/')) return target;
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(now);
    localtime_r(&t, &local);
    return (fs::path(target) / save::SaveFile::fileName(local)).string();
}

}  // namespace

bool writeFileReplacing(const std::string& path, const std::string& text, std::string& error) {
    // A link at the name is replaced (never followed); anything else but a regular file (a
    // folder, a FIFO, a device) is refused, so that no node is replaced by a file.
    struct stat st;
    const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    error = link ? std::string() : eng::notARegularFile(path, false);
    if (!error.empty()) return false;
    const util::WholeFileWrite w = util::writeWholeFile(path, text);
    if (w.ok()) return true;
    const fs::path parent = fs::path(path).parent_path();
    error = w.step == util::WholeFileWrite::Step::Create
                ? "cannot write in " +
                      eng::printablePath(parent.empty() ? std::string(".") : parent.string())
                : "cannot write " + eng::printablePath(path);
    error += std::string(": ") + std::strerror(w.error);
    return false;
}

SaveExporter::Text SaveExporter::text(const TransferPaths& paths, int64_t now) {
    Text t;
    std::vector<StoreRows::Row> rows;
    save::SaveData data;
    for (const std::string& source : {paths.store, paths.host}) {
        t.error = eng::notARegularFile(source);
        if (!t.error.empty()) return t;
    }
    if (!StoreRows::read(paths.store, rows, t.error)) return t;
    std::string hostError;
    if (!HostPartFile::read(paths.host, data.host, hostError)) {
        // The game's keys are the save; a damaged host part is left out, and said so.
        data.hasHost = false;
        data.host = save::HostPart{};
        const std::string note =
            "the host's part (cans, achievements, leaderboards) is left out: " + hostError;
        data.notes.push_back(note);
        t.warning = note;
    }
    const save::SaveKeyRules rules = gameKeyRules();
    data.written = now;
    data.entries = StoreSave::entries(rows, rules, now);
    t.keys = data.entries.size();
    t.text = save::SaveFile::write(data);
    const save::SaveFile::ReadResult check = save::SaveFile::read(t.text, rules);
    if (!check.ok)
        t.warning = (t.warning.empty() ? "" : t.warning + "; ") +
                    "this save holds a value the game does not write, so importing it will be "
                    "refused: " +
                    check.error;
    t.ok = true;
    return t;
}

SaveExporter::Result SaveExporter::run(const TransferPaths& paths, const std::string& target,
                                       int64_t now) {
    Result r;
    const Text t = text(paths, now);
    if (!t.ok) {
        r.message = t.error;
        return r;
    }
    r.warning = t.warning;
    r.path = targetPath(target, now);
    if (!writeFileReplacing(r.path, t.text, r.message)) return r;
    r.ok = true;
    r.message = "exported " + std::to_string(t.keys) + " keys of " +
                eng::printablePath(paths.store) + " to " + eng::printablePath(r.path);
    return r;
}

}  // namespace tidemew::transfer
