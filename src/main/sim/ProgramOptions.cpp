/*
 * Turns the simulator's argument list into a ProgramOptions, and supplies the usage, help and
 * version texts. A Parser walks the arguments once; an option that needs a value takes the next
 * argument and moves the shared index past it. The first error is kept in a string that also stops
 * the walk, so the setters check it before they judge a value. Number checks go through
 * parseWhole, which the public parseFrameSize uses too.
 */
#include "main/sim/ProgramOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "main/sim/SimTime.h"

namespace tidemew::sim {
namespace {

constexpr int kMaxFrameSide = 16384;

// Accepts an optional minus and digits only, so "+5", " 5" and "5s" fail while "007" gives 7.
// `out` is written only on success.
bool parseWhole(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    // Rejects a lone "-".
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    // strtoll reports overflow only through errno and does not clear it, so an older ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Keeps a reference to the argument vector, which must outlive the parser. Meant for one run: the
// options and the error are not reset.
class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    OptionsResult run() {
        for (i_ = 0; i_ < args_.size() && error_.empty(); ++i_) one(args_[i_]);
        // With no script named, standard input is read.
        if (error_.empty() && o_.script.empty()) o_.script = "-";
        OptionsResult r;
        r.ok = error_.empty();
        // The options are copied even after an error and may be partly filled, so look at `ok`
        // first.
        r.options = o_;
        r.error = error_;
        return r;
    }

  private:
    // The value after an option, or "" with the error set.
    std::string value(const std::string& name) {
        if (i_ + 1 >= args_.size()) {
            error_ = name + " needs a value";
            return {};
        }
        // Moves the index, so run() does not see the value as an argument of its own. The value is
        // taken as it stands, even with a leading '-': `--store --clock` names a store "--clock".
        return args_[++i_];
    }

    void one(const std::string& a) {
        // The walk goes on after this, so `--help` followed by an unknown option still ends in an
        // error.
        if (a == "--help" || a == "-h") {
            o_.help = true;
            return;
        }
        if (a == "--version") {
            o_.version = true;
            return;
        }
        if (a == "--frame") return frame(value(a));
        if (a == "--store") return text(a, o_.storePath);
        if (a == "--host-store") return text(a, o_.hostStorePath);
        if (a == "--resources") return text(a, o_.resources);
        if (a == "--language") return language(value(a));
        if (a == "--clock") return whole(a, o_.clock);
        if (a == "--tz") return text(a, o_.timeZone);
        if (a == "--points") return points(value(a));
        // "-" alone counts as a script although it starts with a dash. Once a script is set, a
        // second name falls through to the error below.
        if ((a == "-" || a.rfind('-', 0) != 0) && o_.script.empty()) {
            o_.script = a;
            return;
        }
        error_ = "unexpected argument '" + a + "'";
    }

    void text(const std::string& name, std::string& out) {
        std::string v = value(name);
        // The first test keeps the "needs a value" message from being replaced when the value was
        // missing altogether.
        if (error_.empty() && v.empty()) error_ = name + " needs a non-empty value";
        out = v;
    }
    void language(const std::string& v) {
        if (!error_.empty()) return;
        if (v != "ja" && v != "en") error_ = "--language expects en or ja, got '" + v + "'";
        o_.language = v;
    }
    void frame(const std::string& v) {
        if (!error_.empty()) return;
        if (!parseFrameSize(v, o_.frameWidth, o_.frameHeight)) {
            error_ = "--frame expects WxH (e.g. 640x960), got '" + v + "'";
        }
    }
    void whole(const std::string& name, int64_t& out) {
        std::string v = value(name);
        if (!error_.empty()) return;
        // A negative time passes the digit check in parseWhole but fails the lower bound of 0.
        if (!parseWhole(v, 0, SimTime::kLatestClock, out)) {
            error_ = name + " expects whole seconds since the epoch from 0 to " +
                     std::to_string(SimTime::kLatestClock) + ", got '" + v + "'";
        }
    }
    void points(const std::string& v) {
        if (!error_.empty()) return;
        int64_t n = 0;
        if (!parseWhole(v, 0, std::numeric_limits<int32_t>::max(), n)) {
            error_ = "--points expects a whole number from 0, got '" + v + "'";
        }
        o_.points = static_cast<int32_t>(n);
        // Lets the caller tell `--points 0` from no option at all, since both leave points at 0.
        o_.pointsGiven = true;
    }

    const std::vector<std::string>& args_;
    size_t i_ = 0;
    ProgramOptions o_;
    std::string error_;
};

}  // namespace

// Splits at the first 'x', so "640x960" gives 640 and 960, while "640x960x2" fails on the second
// part, "960x2". Both sides are checked before either is stored, so a failure leaves width and
// height as they were.
bool parseFrameSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t w = 0, h = 0;
    if (!parseWhole(text.substr(0, x), 1, kMaxFrameSide, w)) return false;
    if (!parseWhole(text.substr(x + 1), 1, kMaxFrameSide, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

OptionsResult parseProgramOptions(const std::vector<std::string>& args) {
    return Parser(args).run();
}

std::string usageText() {
    return "usage: tidemew-sim [--frame WxH] [--store PATH] [--host-store PATH] "
           "[--clock EPOCH] [--tz ZONE] [--points N] [--resources DIR] [--language en|ja] "
           "[SCRIPT | -]";
}

// The defaults named in this text are written out by hand; change them together with the initial
// values in ProgramOptions.
std::string simulatorHelp() {
    return usageText() +
           "\nThe Tidemew game without a window, driven by a script of one command a line.\n"
           "\n"
           "  SCRIPT | -          the script file; - (the default) reads standard input\n"
           "  --frame WxH         the surface size in pixels (default 640x960)\n"
           "  --store PATH        the game's store (default: a fresh temporary file)\n"
           "  --host-store PATH   the host's store (default: a fresh temporary file)\n"
           "  --language en|ja    play in English (en) or Chinese (ja, the default); the choice\n"
           "                      is kept in the store like the settings screen's\n"
           "  --clock EPOCH       the calendar time at start, seconds since the epoch "
           "(default 1767268800)\n"
           "  --tz ZONE           the time zone of local time (default UTC)\n"
           "  --points N          the host's can balance at start (default: as stored)\n"
           "  --resources DIR     the picture and sound pack (default: installed, else built)\n"
           "  --help              print this help and end\n"
           "  --version           print the version and end\n";
}

std::string simulatorVersion() {
    return std::string("tidemew-sim ") + TIDEMEW_VERSION;
}

}  // namespace tidemew::sim
