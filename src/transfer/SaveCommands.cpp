#include "transfer/SaveCommands.h"

#include <ctime>

#include "engine/Store.h"
#include "engine/StoreLock.h"
#include "host/HostStore.h"
#include "host/ImportJournal.h"
#include "transfer/SaveExporter.h"
#include "transfer/SaveImporter.h"

namespace tidemew::transfer {

namespace {

TransferPaths pathsFor(const std::string& storePath, const std::string& hostStorePath) {
    TransferPaths p;
    p.store = storePath.empty() ? eng::defaultDataDir() + "/store.sqlite3" : storePath;
    p.host = host::hostStorePathFor(p.store, hostStorePath);
    return p;
}

int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

int exportSaveCommand(const std::string& storePath, const std::string& hostStorePath,
                      const std::string& target, std::ostream& out, std::ostream& err) {
    const TransferPaths paths = pathsFor(storePath, hostStorePath);
    // An import interrupted after it was decided is finished first (unless a game runs, which
    // has then finished it itself), so that the pair exported is one save.
    const std::string settled = host::settleInterruptedImport(paths.store, paths.host);
    if (!settled.empty()) err << "tidemew: " << settled << std::endl;
    const SaveExporter::Result r = SaveExporter::run(paths, target, now());
    if (!r.ok) {
        err << "tidemew: export failed: " << r.message << std::endl;
        return 1;
    }
    out << r.message << std::endl;
    if (!r.warning.empty()) err << "tidemew: warning: " << r.warning << std::endl;
    return 0;
}

int importSaveCommand(const std::string& storePath, const std::string& hostStorePath,
                      const std::string& file, std::ostream& out, std::ostream& err) {
    const TransferPaths paths = pathsFor(storePath, hostStorePath);
    const SaveImporter::Result r = SaveImporter::run(paths, file, now());
    if (!r.ok) {
        err << (r.decided ? "tidemew: import not finished: "
                          : "tidemew: import refused, nothing changed: ")
            << r.error << std::endl;
        return 1;
    }
    out << "imported " << eng::printablePath(file) << " into " << eng::printablePath(paths.store)
        << "\n";
    for (const std::string& line : r.lines) out << "  " << line << "\n";
    if (!r.keptAs.empty())
        out << "the previous save is kept as " << eng::printablePath(r.keptAs) << "\n";
    out << std::flush;
    return 0;
}

}  // namespace tidemew::transfer
