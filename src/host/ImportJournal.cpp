/*
 * Finishes or clears an import that was cut short, judging by which files lie beside the two
 * stores. With a journal present the new files are renamed into place; without one they are
 * deleted. settleInterruptedImport takes both locks and hands over to
 * settleInterruptedImportLocked, which relies on its caller holding them.
 */
#include "host/ImportJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/StoreLock.h"
#include "host/HostTexts.h"

namespace tidemew::host {

namespace {

bool isFile(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a symbolic link of that name counts as no file and is left
    // alone.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string importedName(const std::string& finalPath) {
    return finalPath + ".import-new";
}

std::string importJournalPath(const std::string& storePath) {
    return storePath + ".import-pending";
}

void syncFolderOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, which means the current folder.
    const int fd =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string settleInterruptedImportLocked(const std::string& storePath, const std::string& hostPath,
                                          const std::string& languageCode) {
    const std::string journal = importJournalPath(storePath);
    if (isFile(journal)) {
        // Decided: the host's file first, the store last, as the import itself does; a file
        // already in place has no new one left beside it.
        for (const std::string& target : {hostPath, storePath}) {
            const std::string fresh = importedName(target);
            // A kill between the two renames leaves only the store's new file: the host's turn is
            // skipped here and the store's rename completes the pair.
            if (!isFile(fresh) || std::rename(fresh.c_str(), target.c_str()) == 0) continue;
            // The journal stays, so that the next start tries again.
            return text::in(
                languageCode, text::kImportNotFinished,
                {eng::printablePath(storePath), eng::printablePath(target), std::strerror(errno)});
        }
        // The renames must be on disk before the journal goes; otherwise a power loss could keep
        // its removal but lose a rename, leaving a mixed pair that nothing would finish.
        syncFolderOf(hostPath);
        syncFolderOf(storePath);
        ::unlink(journal.c_str());
        syncFolderOf(journal);
        return text::in(languageCode, text::kImportFinished, {eng::printablePath(storePath)});
    }
    bool cleared = false;
    for (const std::string& left :
         {importedName(storePath), importedName(hostPath), journal + ".tmp"}) {
        if (isFile(left) && ::unlink(left.c_str()) == 0) cleared = true;
    }
    return cleared ? text::in(languageCode, text::kImportCleared, {eng::printablePath(storePath)})
                   : "";
}

std::string settleInterruptedImport(const std::string& storePath, const std::string& hostPath,
                                    const std::string& languageCode) {
    const std::string journal = importJournalPath(storePath);
    // With none of these files present, an ordinary start returns before taking a lock.
    if (!isFile(journal) && !isFile(importedName(storePath)) && !isFile(importedName(hostPath)))
        return "";
    const eng::StoreLock storeLock(storePath);
    if (storeLock.state() != eng::StoreLock::State::Held) return "";
    const eng::StoreLock hostLock(hostPath);
    if (hostLock.state() != eng::StoreLock::State::Held) return "";
    return settleInterruptedImportLocked(storePath, hostPath, languageCode);
}

}  // namespace tidemew::host
