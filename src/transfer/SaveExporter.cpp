/*
 * Turns a store and its host's part into the text of a save file and, through run(), writes it to
 * disk. run() touches the target only after text() has succeeded, so a store that cannot be read
 * leaves an older file there alone. A host part that cannot be read does not stop the export; it
 * costs that part and sets a warning. The finished text is then read back under the key rules an
 * import uses, and a refusal there is a warning as well.
 */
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
#include "transfer/TransferTexts.h"
#include "util/WholeFile.h"

namespace tidemew::transfer {

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string targetPath(const std::string& target, int64_t now) {
    // A trailing slash means a folder even when none exists there yet. An empty target is returned
    // as it is, and has to be tested before back().
    if (!isFolder(target) && (target.empty() || target.back() != '/')) return target;
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(now);
    // The name carries local time, while the written field inside the file is the plain epoch
    // value.
    localtime_r(&t, &local);
    return (fs::path(target) / save::SaveFile::fileName(local)).string();
}

}  // namespace

bool writeFileReplacing(const std::string& path, const std::string& text, std::string& error) {
    // A link at the name is replaced (never followed); anything else but a regular file (a
    // folder, a FIFO, a device) is refused, so that no node is replaced by a file.
    struct stat st;
    // lstat looks at the link itself; stat would report what it points to, and S_ISLNK would never
    // hold.
    const bool link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    error = link ? std::string() : notARegularFile(path, false);
    if (!error.empty()) return false;
    const util::WholeFileWrite w = util::writeWholeFile(path, text);
    if (w.ok()) return true;
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.json" has an empty parent, which the message shows as ".".
    const std::string folder =
        eng::printablePath(parent.empty() ? std::string(".") : parent.string());
    // A failed Create step is blamed on the folder, any other step on the file.
    error = w.step == util::WholeFileWrite::Step::Create
                ? say({"无法在%1中写入：%2", "cannot write in %1: %2"},
                      {folder, std::strerror(w.error)})
                : say({"无法写入%1：%2", "cannot write %1: %2"},
                      {eng::printablePath(path), std::strerror(w.error)});
    return false;
}

SaveExporter::Text SaveExporter::text(const TransferPaths& paths, int64_t now) {
    Text t;
    std::vector<StoreRows::Row> rows;
    save::SaveData data;
    for (const std::string& source : {paths.store, paths.host}) {
        t.error = notARegularFile(source);
        if (!t.error.empty()) return t;
    }
    if (!StoreRows::read(paths.store, rows, t.error)) return t;
    std::string hostError;
    if (!HostPartFile::read(paths.host, data.host, hostError)) {
        // The game's keys are the save; a damaged host part is left out, and said so.
        data.hasHost = false;
        // Drops whatever the failed read may have filled in, so that no half-read part stays in
        // data.
        data.host = save::HostPart{};
        const std::string note = say({"罐头、成就和排行榜没有导出：%1",
                                      "the host's part (cans, achievements, leaderboards) is "
                                      "left out: %1"},
                                     {hostError});
        data.notes.push_back(note);
        t.warning = note;
    }
    const save::SaveKeyRules rules = gameKeyRules();
    data.written = now;
    data.entries = StoreSave::entries(rows, rules, now);
    t.keys = data.entries.size();
    t.text = save::SaveFile::write(data);
    // The result only adds a warning: ok is still set below, so the player gets the file even when
    // an import would refuse it.
    const save::SaveFile::ReadResult check = save::SaveFile::read(t.text, rules);
    if (!check.ok)
        t.warning = (t.warning.empty() ? "" : t.warning + say({"；", "; "})) +
                    say({"这个存档中有游戏不会写入的值，所以导入它会被拒绝：%1",
                         "this save holds a value the game does not write, so importing it will "
                         "be refused: %1"},
                        {check.error});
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
    // On failure the reason is already in r.message, and r.path still names the file that was
    // tried.
    if (!writeFileReplacing(r.path, t.text, r.message)) return r;
    r.ok = true;
    r.message =
        say({"已将%2的%1个键导出到%3", "exported %1 keys of %2 to %3"},
            {std::to_string(t.keys), eng::printablePath(paths.store), eng::printablePath(r.path)});
    return r;
}

}  // namespace tidemew::transfer
