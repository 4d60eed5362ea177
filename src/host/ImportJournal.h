#pragma once
#include <string>

namespace tidemew::host {

// How an import replaces two files (the game's store and the host's) so that a process killed
// at any instant leaves the old pair or the new pair, never one of each: both new files are
// written whole beside the old ones ("<file>.import-new"), then the journal
// "<store>.import-pending" is made (the moment the import is decided), then each new file is
// renamed over its old one and the journal removed. Whoever opens the stores next, before
// anything else, finishes what a journal says or clears the new files a killed import left
// without one.
std::string importedName(const std::string& finalPath);
std::string importJournalPath(const std::string& storePath);

// Settles an interrupted import, holding both stores' locks meanwhile (and doing nothing when
// a running game or import holds either). What it did, for the log ("" when nothing), in the
// language of `languageCode` (the log's is English).
std::string settleInterruptedImport(const std::string& storePath, const std::string& hostPath,
                                    const std::string& languageCode = "en");
// The same for a caller that holds both locks itself.
std::string settleInterruptedImportLocked(const std::string& storePath, const std::string& hostPath,
                                          const std::string& languageCode = "en");

// Syncs the folder that holds `path`, so that a rename or link in it is on disk.
void syncFolderOf(const std::string& path);

}  // namespace tidemew::host
