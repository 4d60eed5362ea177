#pragma once
#include <string>
#include <vector>

namespace tidemew::window {

// The window program's command line.
struct WindowOptions {
    int windowWidth = 0;  // 0 = the largest size of the frame's aspect that fits the screen
    int windowHeight = 0;
    std::string language;       // "ja" or "en", written into the store; "" = as stored
    std::string storePath;      // "" = the default store
    std::string hostStorePath;  // "" = beside the store
    std::string resources;      // "" = the installed pack, else the built one
    bool report = false;        // print what the host recorded, then end
    std::string exportSave;     // write the save to this file or folder, then end
    std::string importSave;     // replace the save with this file, then end
    bool frameStats = false;    // print the frames drawn and skipped once a second
    bool help = false;          // print the usage, then end
    bool version = false;       // print the version, then end
};

struct WindowOptionsResult {
    bool ok = false;
    WindowOptions options;
    std::string error;
};

WindowOptionsResult parseWindowOptions(const std::vector<std::string>& args);
// The usage line and one line for each option, in English ("en") or Chinese.
std::string windowUsage(const std::string& languageCode = "en");
// "tidemew" and the version.
std::string windowVersion();

}  // namespace tidemew::window
