#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "app/ScriptTables.h"
#include "data/CsvTable.h"
#include "engine/Application.h"

namespace tidemew {

// The application object: the loaded tables, the host's can balance and the two lifecycle flags.
class GameApp : public eng::Application {
  public:
    GameApp();
    ~GameApp() override;

    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;

    void setScript();
    CsvTable loadStringFunction(const std::string& text);
    // Stores the balance the host reported; safe from any thread.
    void getPoint(int32_t balance);
    static GameApp* sharedScene();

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

// The running application object. Called before launch or after shutdown it reports that and
// aborts: a screen that outlives the application is a fault to find, not to step over.
GameApp& app();

}  // namespace tidemew
