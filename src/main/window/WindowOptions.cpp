/*
 * Parses the window program's arguments and builds its help text, both from the one table
 * kOptions, so an entry added there is accepted and listed at once. parseWindowOptions finds the
 * entry for an argument, takes the next argument too if the entry has a value, and lets the
 * entry's function store it or return what is wrong. The first error ends the parsing; whether the
 * chosen actions go together is checked once all arguments are in.
 */
#include "main/window/WindowOptions.h"

#include <cstdlib>

namespace tidemew::window {
namespace {

constexpr long kLargestSide = 16384;

// What an option does with its value ("" for a flag): "" when it took it, else what is wrong.
using Apply = std::string (*)(WindowOptions&, const std::string&);

// `value` does two jobs: it is printed in the usage, and being non-null it makes the parser
// consume the next argument.
struct Option {
    const char* name;
    const char* value;  // what the value is called in the usage; null for a flag
    const char* meaning;
    const char* meaningChinese;
    Apply apply;
};

// Takes 1 to 16384 in plain digits and leaves `out` alone otherwise. The digit check refuses the
// signs and spaces strtol would accept, and the limit of five characters keeps the number well
// inside a long. "00640" gives 640; "+640", "0" and "16385" fail.
bool parseSide(const std::string& s, int& out) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < 1 || v > kLargestSide) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits at the first 'x': "640x960" gives 640 and 960, while "640x960x2" fails because "960x2" is
// not all digits. Both sides go into locals first, so a bad height does not leave a new width in
// the options.
std::string windowSize(WindowOptions& o, const std::string& v) {
    size_t x = v.find('x');
    int w = 0, h = 0;
    // The missing 'x' has to be tested first. With npos both substr calls would return the whole
    // string, and "640" would pass as 640x640.
    if (x == std::string::npos || !parseSide(v.substr(0, x), w) || !parseSide(v.substr(x + 1), h))
        return "--window expects WxH (e.g. 640x960), got '" + v + "'";
    o.windowWidth = w;
    o.windowHeight = h;
    return {};
}

// An empty value is refused because "" in these fields stands for an option that was not given.
std::string text(std::string& out, const char* name, const std::string& v) {
    if (v.empty()) return std::string(name) + " needs a non-empty value";
    out = v;
    return {};
}

// The order here is the order in the usage. The lambdas capture nothing, which is what lets them
// convert to the plain function pointer Apply.
const Option kOptions[] = {
    {"--window", "WxH", "opens the window at this size (default: the largest that fits the screen)",
     "以这个大小打开窗口（默认：屏幕能容下的最大尺寸）", windowSize},
    {"--store", "PATH", "the game's store file", "游戏的存档文件",
     [](WindowOptions& o, const std::string& v) { return text(o.storePath, "--store", v); }},
    {"--host-store", "PATH", "the desktop host's store file (default: beside the game's)",
     "罐头、成就和排行榜的存档文件（默认：在游戏存档旁边）",
     [](WindowOptions& o, const std::string& v) {
         return text(o.hostStorePath, "--host-store", v);
     }},
    {"--resources", "DIR", "the art and sound pack (holding iphone/, ipad/, sound/ and icon/)",
     "图片和声音的资源包（包含iphone/、ipad/、sound/和icon/）",
     [](WindowOptions& o, const std::string& v) { return text(o.resources, "--resources", v); }},
    {"--language", "en|ja",
     "plays in English (en) or Chinese (ja) and keeps the choice; this help and the save "
     "messages follow it too",
     "用英文（en）或中文（ja）玩，并记住这个选择；这个说明和存档的消息也用这种语言",
     [](WindowOptions& o, const std::string& v) {
         if (v != "en" && v != "ja") return "--language expects en or ja, got '" + v + "'";
         o.language = v;
         // Written out because a lambda without a declared return type cannot deduce one from {}.
         return std::string();
     }},
    {"--report", nullptr, "prints the achievements and leaderboards the host recorded, then ends",
     "显示记录下来的成就和排行榜，然后结束",
     [](WindowOptions& o, const std::string&) {
         o.report = true;
         return std::string();
     }},
    {"--export-save", "FILE", "writes the save to FILE (in a folder: a dated file), then ends",
     "把存档写入FILE（文件夹则写入带日期的文件），然后结束",
     [](WindowOptions& o, const std::string& v) { return text(o.exportSave, "--export-save", v); }},
    {"--import-save", "FILE", "replaces the save with FILE, keeping the old one aside, then ends",
     "用FILE替换存档，原来的存档另外保留，然后结束",
     [](WindowOptions& o, const std::string& v) { return text(o.importSave, "--import-save", v); }},
    {"--frame-stats", nullptr, "prints once a second how many frames were drawn and skipped",
     "每秒显示一次画了多少帧、跳过了多少帧",
     [](WindowOptions& o, const std::string&) {
         o.frameStats = true;
         return std::string();
     }},
    {"--help", nullptr, "prints this help, then ends", "显示这个说明，然后结束",
     [](WindowOptions& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
    {"--version", nullptr, "prints the version, then ends", "显示版本，然后结束",
     [](WindowOptions& o, const std::string&) {
         o.version = true;
         return std::string();
     }},
};

// A run does one thing: play, report, export or import.
std::string oneAction(const WindowOptions& o) {
    // Counts filled fields, not arguments: --report given twice is 1, --report with --import-save
    // is 2 and refused. --help, --version and --frame-stats are not counted.
    const int actions =
        (o.report ? 1 : 0) + (o.exportSave.empty() ? 0 : 1) + (o.importSave.empty() ? 0 : 1);
    return actions > 1 ? "choose one of --report, --export-save and --import-save" : "";
}

// Matches the whole name, so "--window=640x960" is not found. The pointer leads into the static
// table and stays valid.
const Option* find(const std::string& name) {
    for (const Option& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

}  // namespace

// An option given twice keeps its last value. On an error `options` holds whatever was stored
// before it, so look at `ok` first.
WindowOptionsResult parseWindowOptions(const std::vector<std::string>& args) {
    WindowOptionsResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        const Option* option = find(args[i]);
        if (option == nullptr) {
            r.error = "unexpected argument '" + args[i] + "'";
            return r;
        }
        std::string value;
        if (option->value != nullptr) {
            if (i + 1 >= args.size()) {
                r.error = args[i] + " needs a value";
                return r;
            }
            // Moves `i` on as well, so the loop does not look the value up as an option.
            value = args[++i];
        }
        r.error = option->apply(r.options, value);
        if (!r.error.empty()) return r;
    }
    r.error = oneAction(r.options);
    // The early returns above leave `ok` at its default, false.
    r.ok = r.error.empty();
    return r;
}

// Any code but "en" gives the Chinese text. One pass over the table builds the bracketed summary
// and the detail lines together.
std::string windowUsage(const std::string& languageCode) {
    const bool english = languageCode == "en";
    std::string usage = english ? "usage: tidemew" : "用法：tidemew";
    std::string lines;
    for (const Option& option : kOptions) {
        std::string form = std::string(option.name) +
                           (option.value != nullptr ? std::string(" ") + option.value : "");
        usage += " [" + form + "]";
        // Pads the form to 20 characters: "--window WxH" has 12 and gets 8 spaces. A form of 20 or
        // more gets one space, as the unsigned subtraction would give none at 20 and wrap round
        // beyond it.
        lines += "\n  " + form + std::string(form.size() < 20 ? 20 - form.size() : 1, ' ') +
                 (english ? option.meaning : option.meaningChinese);
    }
    return usage + lines;
}

std::string windowVersion() {
    return std::string("tidemew ") + TIDEMEW_VERSION;
}

}  // namespace tidemew::window
