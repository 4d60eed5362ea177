#include "transfer/SaveImporter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/SqliteFile.h"
#include "engine/StoreLock.h"
#include "host/ImportJournal.h"
#include "host/SafeFile.h"
#include "transfer/FailureReason.h"
#include "transfer/GameKeyRules.h"
#include "transfer/HostPartFile.h"
#include "transfer/JsonValue.h"
#include "transfer/SaveFile.h"
#include "transfer/StoreRows.h"
#include "transfer/StoreSave.h"
#include "transfer/TransferTexts.h"
#include "util/WholeFile.h"

namespace tidemew::transfer {

namespace fs = std::filesystem;

namespace {

bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// "<path>.before-import-YYYYMMDD-HHMMSS", or the same with "-1", "-2", ... when taken.
std::string asideName(const std::string& path, int64_t now) {
    const std::string base =
        path + ".before-import-" + eng::sqlfile::readableTime(static_cast<std::time_t>(now));
    std::string name = base;
    for (int n = 1; exists(name) || exists(name + "-wal") || exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

std::string cannotRead(const std::string& file, int err) {
    return say({"无法读取%1：%2", "cannot read %1: %2"},
               {eng::printablePath(file), std::strerror(err)});
}

std::string errnoReason(const std::string& file, int err) {
    return failureReason(file, 0, err);
}

// The permissions the new file takes: the old file's, else those of a fresh store.
mode_t modeOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0644;
}

// A write-ahead log that still holds something belongs with the old file: the new one must not
// be paired with it. Reading the store before folded any log into the file, so one left means
// a program holds it.
bool logIsEmpty(const std::string& path, std::string& error) {
    struct stat st;
    if (::lstat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0) return true;
    error =
        say({"%1正被其他程序使用", "%1 is in use by another program"}, {eng::printablePath(path)});
    return false;
}

// An old file that another program holds, or that is read-only, is refused: the import would
// replace it under that program, or against its owner's wish.
bool writable(const std::string& path, std::string& error) {
    if (!exists(path)) return true;
    int systemError = 0;
    const int code = eng::sqlfile::probeWrite(path, systemError);
    // A damaged file is no one's: it is kept under its before-import name like any other.
    if (code != 0 && eng::sqlfile::classify(code) != eng::sqlfile::Failure::Corrupt) {
        error = failureReason(path, code, systemError);
        return false;
    }
    return true;
}

// A connection that fails (a full disk) can leave an empty log and part of its index beside a
// store that had none; a refused import removes them again, so that the folder is as it was.
class Traces {
  public:
    explicit Traces(const std::vector<std::string>& files) {
        for (const std::string& f : files) {
            if (!exists(f + "-wal") && !exists(f + "-shm")) clean_.push_back(f);
        }
    }
    ~Traces() {
        if (kept_) return;
        for (const std::string& f : clean_) {
            struct stat st;
            if (::lstat((f + "-wal").c_str(), &st) == 0 && st.st_size > 0) continue;
            ::unlink((f + "-wal").c_str());
            ::unlink((f + "-shm").c_str());
        }
    }
    Traces(const Traces&) = delete;
    Traces& operator=(const Traces&) = delete;
    void keep() { kept_ = true; }

  private:
    std::vector<std::string> clean_;
    bool kept_ = false;
};

// The new files beside the old ones, written whole; on failure none is left.
bool writeNewFiles(const TransferPaths& paths, const save::SaveData& data, std::string& error) {
    const std::string store = host::importedName(paths.store);
    const std::string hostFile = host::importedName(paths.host);
    if (!StoreRows::create(store, StoreSave::rows(data.entries), modeOf(paths.store), error))
        return false;
    if (HostPartFile::writeNew(paths.host, data.host, hostFile, modeOf(paths.host), error))
        return true;
    ::unlink(store.c_str());
    return false;
}

// Keeps each old file under its before-import name as a second link, so that it stays whole
// whatever happens next. The names made so far are in `made`.
bool keepOldFiles(const TransferPaths& paths, int64_t now, std::vector<std::string>& made,
                  std::string& error) {
    for (const std::string& file : {paths.store, paths.host}) {
        if (!exists(file)) continue;
        const std::string aside = asideName(file, now);
        if (::link(file.c_str(), aside.c_str()) != 0) {
            const int err = errno;
            // A file system without hard links (the browser's) gets a synced copy instead.
            const bool noLinks =
                err == EMLINK || err == EPERM || err == ENOSYS || err == EOPNOTSUPP || err == EXDEV;
            const std::string why = noLinks ? host::replaceFile(file, aside) : "";
            if (!noLinks || !why.empty()) {
                error = noLinks ? why : errnoReason(aside, err);
                return false;
            }
        }
        made.push_back(aside);
        host::syncFolderOf(aside);
    }
    return true;
}

// The moment the import is decided: the journal, written whole under a temporary name and
// renamed into place.
bool writeJournal(const std::string& store, std::string& error) {
    const std::string journal = host::importJournalPath(store);
    // The temporary name is fixed, so that the next start clears one a killed import left.
    const util::WholeFileWrite w =
        util::writeWholeFile(journal, "an import is being put in place\n", journal + ".tmp");
    if (!w.ok()) {
        error = errnoReason(journal, w.error);
        return false;
    }
    host::syncFolderOf(journal);
    return true;
}

void removeAll(const std::vector<std::string>& files) {
    for (const std::string& f : files) ::unlink(f.c_str());
}

// The new pair is written beside the old one and the old files kept under their before-import
// names; the journal then decides the import, and the renames that put the new files in place
// are finished by whoever opens the stores next if this process dies before they are done.
bool replaceStores(const TransferPaths& paths, const save::SaveData& data, int64_t now,
                   SaveImporter::Result& r) {
    for (const std::string& file : {paths.store, paths.host}) {
        if (!writable(file, r.error) || !logIsEmpty(file, r.error)) return false;
    }
    if (!writeNewFiles(paths, data, r.error)) return false;
    const std::vector<std::string> fresh = {host::importedName(paths.store),
                                            host::importedName(paths.host)};
    std::vector<std::string> kept;
    if (!keepOldFiles(paths, now, kept, r.error) || !writeJournal(paths.store, r.error)) {
        removeAll(fresh);
        removeAll(kept);
        return false;
    }
    const std::string settled =
        host::settleInterruptedImportLocked(paths.store, paths.host, messageLanguage());
    if (exists(host::importJournalPath(paths.store))) {
        r.error = settled;
        r.decided = true;
        return false;
    }
    if (!kept.empty() && kept.front().rfind(paths.store, 0) == 0) r.keptAs = kept.front();
    return true;
}

// Whether an import (rather than a game) holds the store: an import holds its new store file
// locked while it runs.
bool importRunning(const std::string& store) {
    const int fd =
        ::open(host::importedName(store).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::string lockRefusal(const eng::StoreLock& lock, const std::string& store) {
    if (lock.state() == eng::StoreLock::State::Refused) return lock.problem();
    const std::string name = eng::printablePath(store);
    if (importRunning(store))
        return say({"%1正在进行另一次导入，请等它结束",
                    "another import is running on %1; wait for it to end"},
                   {name});
    return say({"有游戏正在使用%1，请先关闭游戏", "a game is running on %1; close it first"},
               {name});
}

save::SaveData currentSave(const TransferPaths& paths, const save::SaveKeyRules& rules,
                           int64_t now) {
    save::SaveData current;
    std::vector<StoreRows::Row> rows;
    std::string ignored;
    if (StoreRows::read(paths.store, rows, ignored))
        current.entries = StoreSave::entries(rows, rules, now);
    HostPartFile::read(paths.host, current.host, ignored);
    return current;
}

int64_t storiesCleared(const save::SaveData& d) {
    int64_t n = 0;
    for (int c = 1; c <= save::SaveKeyRules::kCharacters; ++c) {
        if (d.number("story" + std::to_string(c) + "ClearNum") == 1) ++n;
    }
    return n;
}

std::string leftOutLine(const std::vector<std::string>& keys) {
    const std::string first = save::quotedForMessage(keys.front());
    if (keys.size() == 1)
        return say({"没有导入不属于游戏的键%1", "left out the key %1, which is not the game's"},
                   {first});
    return say({"没有导入%1个不属于游戏的键（第一个：%2）",
                "left out %1 keys that are not the game's (first: %2)"},
               {std::to_string(keys.size()), first});
}

std::string changeLine(const Text& what, int64_t before, int64_t after) {
    const std::string from = std::to_string(before), to = std::to_string(after);
    if (before == after)
        return say({"%1：%2 -> %3（没有变化）", "%1: %2 -> %3 (unchanged)"}, {say(what), from, to});
    return say({"%1：%2 -> %3", "%1: %2 -> %3"}, {say(what), from, to});
}

}  // namespace

bool SaveImporter::readFile(const std::string& file, std::string& text, std::string& error) {
    // Opened without waiting (a FIFO would hang a blocking open) and told apart by what was
    // opened, not by name.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = fd < 0 ? cannotRead(file, errno) : notARegularFile(file);
        if (error.empty())
            error = say({"%1不是普通文件", "%1 is not a regular file"}, {eng::printablePath(file)});
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    text.clear();
    char buf[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() <= save::SaveFile::kMaxBytes)
        text.append(buf, static_cast<size_t>(n));
    const int err = errno;
    ::close(fd);
    if (n < 0) {
        error = cannotRead(file, err);
        return false;
    }
    if (text.size() > save::SaveFile::kMaxBytes) {
        error = say({"文件太大，不是存档（超过%1字节）",
                     "the file is too large for a save (more than %1 bytes)"},
                    {std::to_string(save::SaveFile::kMaxBytes)});
        return false;
    }
    return true;
}

std::vector<std::string> SaveImporter::changes(const save::SaveData& before,
                                               const save::SaveData& after) {
    return {changeLine({"金币", "coins"}, before.number("coinNum"), after.number("coinNum")),
            changeLine({"钓到的鱼", "fish"}, before.number("totalFishNum"),
                       after.number("totalFishNum")),
            changeLine({"爱心", "hearts"}, before.number("hartNum"), after.number("hartNum")),
            changeLine({"完成的故事", "stories cleared"}, storiesCleared(before),
                       storiesCleared(after)),
            changeLine({"罐头", "cans"}, before.host.cans, after.host.cans)};
}

SaveImporter::Result SaveImporter::run(const TransferPaths& paths, const std::string& file,
                                       int64_t now) {
    Result r;
    std::string text;
    if (!readFile(file, text, r.error)) return r;
    const save::SaveKeyRules rules = gameKeyRules();
    const save::SaveFile::ReadResult read = save::SaveFile::read(text, rules);
    if (!read.ok) {
        r.error = read.error;
        return r;
    }
    for (const std::string& target : {paths.store, paths.host}) {
        r.error = notARegularFile(target);
        if (!r.error.empty()) return r;
    }
    for (const std::string& target : {paths.store, paths.host}) {
        const fs::path parent = fs::path(target).parent_path();
        std::error_code ec;
        if (!parent.empty()) fs::create_directories(parent, ec);
    }
    const eng::StoreLock lock(paths.store);
    if (lock.state() != eng::StoreLock::State::Held) {
        r.error = lockRefusal(lock, paths.store);
        return r;
    }
    const eng::StoreLock hostLock(paths.host);
    if (hostLock.state() != eng::StoreLock::State::Held) {
        r.error = lockRefusal(hostLock, paths.store);
        return r;
    }
    const std::string settled =
        host::settleInterruptedImportLocked(paths.store, paths.host, messageLanguage());
    if (exists(host::importJournalPath(paths.store))) {
        r.error = settled;  // an earlier import is decided but cannot be put in place
        return r;
    }
    // Held while the new files are written, so that another import can tell it is not a game
    // that holds the store.
    const int marker = ::open(host::importedName(paths.store).c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (marker < 0) {
        r.error = errnoReason(host::importedName(paths.store), errno);
        return r;
    }
    ::flock(marker, LOCK_EX | LOCK_NB);
    Traces traces({paths.store, paths.host});
    const save::SaveData before = currentSave(paths, rules, now);
    save::SaveData incoming = read.data;
    if (!incoming.hasHost) incoming.host = before.host;  // the file leaves the host part out
    const bool replaced = replaceStores(paths, incoming, now, r);
    ::close(marker);
    if (!replaced) {
        ::unlink(host::importedName(paths.store).c_str());
        return r;
    }
    traces.keep();
    r.ok = true;
    r.lines = changes(before, incoming);
    if (!read.data.hasHost)
        r.lines.push_back(say({"文件中没有罐头、成就和排行榜：这里原有的都保留了",
                               "the file has no host part: the cans, achievements and "
                               "leaderboards here are kept"}));
    if (!read.ignoredKeys.empty()) r.lines.push_back(leftOutLine(read.ignoredKeys));
    return r;
}

}  // namespace tidemew::transfer
