#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "core/ScriptTables.h"
#include "data/CsvTable.h"

namespace tidemew {

// What the screens share while the game runs: the loaded tables, the host's can balance and the
// two lifecycle flags. The application (app/GameApp) is one and fills the tables at launch; the
// screens reach it through app() without knowing the application above them.
class AppState {
  public:
    AppState();
    virtual ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // The running one, or null before launch and after shutdown; safe from any thread.
    static AppState* running();

    void setScript();
    CsvTable loadStringFunction(const std::string& text);
    // Stores the balance the host reported; safe from any thread.
    void getPoint(int32_t balance);

    CsvTable fishTable;
    CsvTable esaTable;
    CsvTable saoTable;
    CsvTable specialTable;
    ScriptTables scriptTables;  // index 0-4 = story characters 1-5, parsed on first use
    // Written from the host's thread; relaxed single loads and stores.
    std::atomic<int32_t> pointNum{0};
    int32_t fishingShown = 0;
    int32_t resumeSuppressed = 0;
};

// The running application's state. Called before launch or after shutdown it reports that and
// aborts: a screen that outlives the application is a fault to find, not to step over.
AppState& app();

}  // namespace tidemew
