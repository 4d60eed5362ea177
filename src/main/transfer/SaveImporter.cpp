/*
 * Imports a save file over the game's store and the host's part. run() reads and checks the whole
 * file before it touches the disk, then takes the store's lock, notes the current save and hands
 * both to replaceStores(). That builds the new store under a temporary name, replaces the host's
 * part, moves the old store aside and renames the new one into place. The noted save serves twice:
 * its host part is written back if the switch fails, and its numbers give the "before" side of the
 * lines shown to the player.
 */
#include "main/transfer/SaveImporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/StoreLock.h"
#include "main/transfer/GameKeyRules.h"
#include "main/transfer/HostPartFile.h"
#include "main/transfer/StoreRows.h"
#include "main/transfer/StoreSave.h"
#include "save/JsonValue.h"
#include "save/SaveFile.h"

namespace tidemew::transfer {

namespace fs = std::filesystem;

namespace {

// lstat does not follow links, so a dangling link counts as a taken name too.
bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// "<path>.before-import-<time>", or the same with "-1", "-2", ... when taken.
std::string asideName(const std::string& path, int64_t now) {
    const std::string base = path + ".before-import-" + std::to_string(now);
    std::string name = base;
    // The name must be free with all three suffixes, because moveStoreAside() renames up to three
    // files and rename() silently overwrites an existing target. With only "<base>-wal" present,
    // "<base>" is passed over and "<base>-1" is tried.
    for (int n = 1; exists(name) || exists(name + "-wal") || exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// The store file with its write-ahead log and index, all under the new name.
bool moveStoreAside(const std::string& path, const std::string& aside, std::string& error) {
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = path + suffix;
        // A store that was closed properly may have no log or index, so a missing file is skipped
        // and is not an error.
        if (!exists(from)) continue;
        if (::rename(from.c_str(), (aside + suffix).c_str()) == 0) continue;
        error = "cannot move " + from + " aside: " + std::strerror(errno);
        return false;
    }
    return true;
}

void syncFolder(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A rename is durable only once its folder is synced. A bare file name has an empty parent,
    // which means the current folder. Failures are ignored, since the new store is already in
    // place by then.
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An empty file of a fresh name beside the store, for the new store to be written into.
std::string freshTempBeside(const std::string& store, std::string& error) {
    // The temporary file must share the store's folder, because rename() cannot cross file
    // systems. mkstemp() fills in the X's inside the string itself and creates the file empty,
    // which StoreRows::create() accepts.
    std::string temp = store + ".import-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write beside " + store + ": " + std::strerror(errno);
        return "";
    }
    ::close(fd);
    return temp;
}

// Read errors are dropped on purpose: with no store yet, the entries stay empty and a first import
// can go on. It has to run before replaceStores(), which changes what it reads.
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
        // Keys run from "story1ClearNum" up to and including kCharacters, and only a value of
        // exactly 1 counts as cleared.
        if (d.number("story" + std::to_string(c) + "ClearNum") == 1) ++n;
    }
    return n;
}

// `keys` must not be empty, as front() is taken at once; run() checks that before calling.
std::string leftOutLine(const std::vector<std::string>& keys) {
    const std::string first = save::quotedForMessage(keys.front());
    if (keys.size() == 1) return "left out the key " + first + ", which is not the game's";
    return "left out " + std::to_string(keys.size()) +
           " keys that are not the game's (first: " + first + ")";
}

std::string changeLine(const std::string& what, int64_t before, int64_t after) {
    const std::string line = what + ": " + std::to_string(before) + " -> " + std::to_string(after);
    return before == after ? line + " (unchanged)" : line;
}

// Writes the new store beside the old one, then the host's part, then puts the new store in
// place. A failure at any step puts back what was changed before it.
bool replaceStores(const TransferPaths& paths, const save::SaveData& before,
                   const save::SaveData& data, int64_t now, SaveImporter::Result& r) {
    const std::string temp = freshTempBeside(paths.store, r.error);
    if (temp.empty()) return false;
    // No cleanup is needed on this path, because create() removes its own file when it fails.
    if (!StoreRows::create(temp, StoreSave::rows(data.entries), r.error)) return false;
    // The game's store is still untouched here, so on failure only the temporary file has to go.
    if (!HostPartFile::replace(paths.host, data.host, asideName(paths.host, now), r.error)) {
        ::unlink(temp.c_str());
        return false;
    }
    // An empty keptAs means there was no earlier store; the move is then skipped and the rollback
    // below has nothing to bring back.
    if (exists(paths.store)) r.keptAs = asideName(paths.store, now);
    const bool aside = r.keptAs.empty() || moveStoreAside(paths.store, r.keptAs, r.error);
    if (aside && ::rename(temp.c_str(), paths.store.c_str()) == 0) {
        syncFolder(paths.store);
        return true;
    }
    // If the move aside failed, moveStoreAside() has already set the error, and errno no longer
    // belongs to a rename of the new store.
    if (aside)
        r.error =
            "cannot put the new save in place at " + paths.store + ": " + std::strerror(errno);
    std::string ignored;
    // The same helper run with its names swapped brings the old store back, log and index
    // included.
    if (aside && !r.keptAs.empty()) moveStoreAside(r.keptAs, paths.store, ignored);
    HostPartFile::replace(paths.host, before.host, "", ignored);
    ::unlink(temp.c_str());
    r.keptAs.clear();
    return false;
}

}  // namespace

bool SaveImporter::readFile(const std::string& file, std::string& text, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // Opening a folder for reading succeeds, so the file type is checked as well before any read.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read " + file +
                (fd < 0 ? std::string(": ") + std::strerror(errno)
                        : std::string(": not a regular file"));
        if (fd >= 0) ::close(fd);
        return false;
    }
    text.clear();
    char buf[65536];
    ssize_t n = 0;
    // The size is tested between chunks, so at most one buffer (65536 bytes) is read past the
    // limit. A text of exactly kMaxBytes still gets another read, which tells a file that ends
    // there from a longer one.
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() <= save::SaveFile::kMaxBytes)
        text.append(buf, static_cast<size_t>(n));
    // Saved now because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (n < 0) {
        error = "cannot read " + file + ": " + std::strerror(err);
        return false;
    }
    if (text.size() > save::SaveFile::kMaxBytes) {
        error = "the file is too large for a save (more than " +
                std::to_string(save::SaveFile::kMaxBytes) + " bytes)";
        return false;
    }
    return true;
}

std::vector<std::string> SaveImporter::changes(const save::SaveData& before,
                                               const save::SaveData& after) {
    return {changeLine("coins", before.number("coinNum"), after.number("coinNum")),
            changeLine("fish", before.number("totalFishNum"), after.number("totalFishNum")),
            changeLine("hearts", before.number("hartNum"), after.number("hartNum")),
            changeLine("stories cleared", storiesCleared(before), storiesCleared(after)),
            changeLine("cans", before.host.cans, after.host.cans)};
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
    const fs::path parent = fs::path(paths.store).parent_path();
    std::error_code ec;
    // The error code is not looked at: if the folder is still missing, freshTempBeside() fails and
    // reports it.
    if (!parent.empty()) fs::create_directories(parent, ec);
    // A named local, so it lives until run() returns and spans both the reading of the old save
    // and the replacement.
    const eng::StoreLock lock(paths.store);
    if (lock.state() == eng::StoreLock::State::Elsewhere) {
        r.error = "a game is running on " + paths.store + "; close it first";
        return r;
    }
    const save::SaveData before = currentSave(paths, rules, now);
    if (!replaceStores(paths, before, read.data, now, r)) return r;
    r.ok = true;
    r.lines = changes(before, read.data);
    // Keys that are not the game's do not refuse the import; they only add a line to the report.
    if (!read.ignoredKeys.empty()) r.lines.push_back(leftOutLine(read.ignoredKeys));
    return r;
}

}  // namespace tidemew::transfer
