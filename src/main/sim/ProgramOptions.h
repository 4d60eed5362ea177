#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tidemew::sim {

// The simulator's command line: the frame, the stores, the pack and the language, its time and
// host options, and the script. (The window program has its own, src/main/window/.)
struct ProgramOptions {
    int frameWidth = 640;
    int frameHeight = 960;
    std::string language;        // "ja" or "en", written into the store; "" = as stored
    std::string storePath;       // "" = the program's default
    std::string hostStorePath;   // "" = the program's default
    std::string resources;       // "" = the installed pack, else the built one
    int64_t clock = 1767268800;  // 2026-01-01 12:00 UTC
    std::string timeZone = "UTC";
    int32_t points = 0;
    bool pointsGiven = false;  // --points was given
    std::string script;        // file, or "-" for standard input
    // Print the help or the version and end.
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    bool ok = false;
    ProgramOptions options;
    std::string error;
};

OptionsResult parseProgramOptions(const std::vector<std::string>& args);
// "WxH" with both sides whole numbers from 1 to 16384.
bool parseFrameSize(const std::string& text, int& width, int& height);
std::string usageText();
// The simulator's usage with every option and one line of meaning, for --help.
std::string simulatorHelp();
// "tidemew-sim" and the version.
std::string simulatorVersion();

}  // namespace tidemew::sim
