// tidemew-sim: the game headless, driven by a script (the project's QA tool).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/ImportJournal.h"
#include "main/install/PackFolder.h"
#include "main/sim/ProgramOptions.h"
#include "main/sim/Simulator.h"
#include "main/sim/TempStores.h"

using tidemew::sim::ProgramOptions;

namespace {

int usageError(const std::string& why) {
    std::cout << "error: " << why << std::endl;
    std::cerr << tidemew::sim::usageText() << std::endl;
    return 2;
}

// Fills in just the paths left empty, so a store named in the options is used where it is.
// TempStores::path() gives "" when it cannot make its folder, hence the check for emptiness at the
// end.
bool fillStorePaths(ProgramOptions& o, tidemew::sim::TempStores& temp) {
    if (o.storePath.empty()) o.storePath = temp.path("store.sqlite3");
    if (o.hostStorePath.empty()) o.hostStorePath = temp.path("host.sqlite3");
    return !o.storePath.empty() && !o.hostStorePath.empty();
}

int runScript(const ProgramOptions& o) {
    // An import a kill interrupted is finished or cleared before either store is opened.
    const std::string settled =
        tidemew::host::settleInterruptedImport(o.storePath, o.hostStorePath);
    if (!settled.empty()) std::cerr << "log: " << settled << std::endl;
    tidemew::sim::Simulator sim(o, std::cout);
    if (o.script == "-") return sim.run(std::cin);
    std::ifstream in(o.script);
    if (!in) return usageError("cannot read the script " + o.script);
    return sim.run(in);
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then makes a write fail like a full disk instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = tidemew::sim::parseProgramOptions(args);
    if (!parsed.ok) return usageError(parsed.error);
    ProgramOptions o = parsed.options;
    if (o.help) {
        std::cout << tidemew::sim::simulatorHelp();
        return 0;
    }
    if (o.version) {
        std::cout << tidemew::sim::simulatorVersion() << std::endl;
        return 0;
    }
    setenv("TZ", o.timeZone.c_str(), 1);
    tzset();
    if (o.resources.empty()) o.resources = tidemew::install::defaultPack();
    tidemew::sim::TempStores temp;
    if (!fillStorePaths(o, temp))
        return usageError("cannot make a temporary folder for the stores");
    return runScript(o);
}
