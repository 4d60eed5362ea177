#include "transfer/SaveCommands.h"

#include <cstdlib>
#include <ctime>

#include "engine/Store.h"
#include "engine/StoreLock.h"
#include "host/HostStore.h"
#include "host/ImportJournal.h"
#include "transfer/SaveExporter.h"
#include "transfer/SaveImporter.h"
#include "transfer/TransferTexts.h"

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

// The one asked for on the command line; else the one the player chose in the game (the store's);
// else, with no save to ask, the system's for its messages (LC_ALL, LC_MESSAGES, LANG), Chinese
// only when it is Chinese, as a first visit of the web page goes by the browser's.
std::string commandLanguage(const std::string& asked, const std::string& storePath) {
    if (!asked.empty()) return asked;
    std::string chosen = storeLanguage(pathsFor(storePath, "").store);
    if (!chosen.empty()) return chosen;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return std::string(v).rfind("zh", 0) == 0 ? "ja" : "en";
    }
    return "en";
}

int exportSaveCommand(const std::string& storePath, const std::string& hostStorePath,
                      const std::string& target, const std::string& language, std::ostream& out,
                      std::ostream& err) {
    const TransferPaths paths = pathsFor(storePath, hostStorePath);
    const MessageLanguage speaking(commandLanguage(language, paths.store));
    // An import interrupted after it was decided is finished first (unless a game runs, which
    // has then finished it itself), so that the pair exported is one save.
    const std::string settled =
        host::settleInterruptedImport(paths.store, paths.host, messageLanguage());
    if (!settled.empty()) err << "tidemew: " << settled << std::endl;
    const SaveExporter::Result r = SaveExporter::run(paths, target, now());
    if (!r.ok) {
        err << "tidemew: " << say({"导出失败：%1", "export failed: %1"}, {r.message}) << std::endl;
        return 1;
    }
    out << r.message << std::endl;
    if (!r.warning.empty())
        err << "tidemew: " << say({"注意：%1", "warning: %1"}, {r.warning}) << std::endl;
    return 0;
}

int importSaveCommand(const std::string& storePath, const std::string& hostStorePath,
                      const std::string& file, const std::string& language, std::ostream& out,
                      std::ostream& err) {
    const TransferPaths paths = pathsFor(storePath, hostStorePath);
    const MessageLanguage speaking(commandLanguage(language, paths.store));
    const SaveImporter::Result r = SaveImporter::run(paths, file, now());
    if (!r.ok) {
        const Text why =
            r.decided ? Text{"导入还没有完成：%1", "import not finished: %1"}
                      : Text{"无法导入，什么都没有改变：%1", "import refused, nothing changed: %1"};
        err << "tidemew: " << say(why, {r.error}) << std::endl;
        return 1;
    }
    out << say({"已将%1导入到%2", "imported %1 into %2"},
               {eng::printablePath(file), eng::printablePath(paths.store)})
        << "\n";
    for (const std::string& line : r.lines) out << "  " << line << "\n";
    if (!r.keptAs.empty())
        out << say({"原来的存档保留为%1", "the previous save is kept as %1"},
                   {eng::printablePath(r.keptAs)})
            << "\n";
    out << std::flush;
    return 0;
}

}  // namespace tidemew::transfer
