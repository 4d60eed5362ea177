/*
 * Reads simulator scripts line by line and turns each into a typed Command or an error that
 * carries its line number. ScriptReader::next() feeds lines to parseLine(), which splits off the
 * name, looks up its Signature, checks the argument count and lets an ArgumentReader convert the
 * words. That order matters, because the reader indexes the arguments without checking their
 * number. `store-text` leaves this path early, since its text must keep its blanks. Inside, an
 * empty string means success and other text is the reason for failure.
 */
#include "main/sim/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "main/sim/SimTime.h"

namespace tidemew::sim {
namespace {

// Coordinates beyond this are typing errors.
constexpr double kMaxSeconds = 1e9;
constexpr int64_t kMaxClock = SimTime::kLatestClock;
constexpr int64_t kMaxMoves = 1000000;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits off words separated by blanks; `rest` is what follows the last word taken.
class Words {
  public:
    // Refers to the caller's string, which must outlive this object and stay unchanged.
    explicit Words(const std::string& text) : text_(text) {}
    // A word taken is never empty, because leading blanks are skipped first; false means that
    // nothing but blanks was left, and `word` is then untouched.
    bool take(std::string& word) {
        skipBlanks();
        if (pos_ >= text_.size()) return false;
        size_t start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
        word = text_.substr(start, pos_ - start);
        return true;
    }
    std::vector<std::string> takeAll() {
        std::vector<std::string> out;
        std::string w;
        while (take(w)) out.push_back(w);
        return out;
    }
    // The text after the next single blank (the rest of the line, kept as written).
    std::string rest() const {
        // After take() the position is on the blank that ended the word, or at the end. Skipping
        // one character keeps further blanks: after the key in "store-text k  hi" the rest is "
        // hi".
        if (pos_ >= text_.size()) return {};
        return text_.substr(pos_ + 1);
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    }
    const std::string& text_;
    size_t pos_ = 0;
};

// Optional sign, digits, optional fraction: no exponents, hex, "inf" or "nan".
bool parseDecimal(const std::string& s, double& out) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Counted so that a sign or a point alone fails, while "5." and ".5" pass. A second point, as
    // in "1.2.3", is refused in the loop.
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    out = std::strtod(s.c_str(), nullptr);
    return true;
}

// Whole numbers with an optional sign, so "+7" gives 7. `out` changes only on success.
bool parseInteger(const std::string& s, int64_t& out) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return false;
    }
    // Cleared first because strtoll sets errno on overflow but leaves an old value in place
    // otherwise.
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

// What one command name stands for: its kind, the least and most words it takes, and the usage
// shown when the count is wrong.
struct Signature {
    CommandKind kind;
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
};

// Built on the first call and kept, so references to its entries stay valid. A new command with
// arguments also needs a case in ArgumentReader::fill(), or its words are counted but not read.
const std::map<std::string, Signature>& signatures() {
    static const std::map<std::string, Signature> table = {
        {"wait", {CommandKind::Wait, 1, 1, "wait S"}},
        {"tap", {CommandKind::Tap, 2, 2, "tap X Y"}},
        {"swipe", {CommandKind::Swipe, 4, 5, "swipe X1 Y1 X2 Y2 [N]"}},
        {"press", {CommandKind::Press, 1, 2, "press IMAGE [K]"}},
        {"back", {CommandKind::Back, 0, 0, "back"}},
        {"menu", {CommandKind::Menu, 0, 0, "menu"}},
        {"background", {CommandKind::Background, 0, 0, "background"}},
        {"foreground", {CommandKind::Foreground, 0, 0, "foreground"}},
        {"away", {CommandKind::Away, 1, 1, "away S"}},
        {"clock", {CommandKind::Clock, 1, 1, "clock EPOCH"}},
        {"advance", {CommandKind::Advance, 1, 1, "advance S"}},
        {"points", {CommandKind::Points, 1, 1, "points N"}},
        {"credit", {CommandKind::Credit, 1, 1, "credit N"}},
        {"restart", {CommandKind::Restart, 0, 0, "restart"}},
        {"screenshot", {CommandKind::Screenshot, 1, 1, "screenshot FILE"}},
        {"dump",
         {CommandKind::DumpScene, 1, 1, "dump scene | dump store | dump frames | dump touch"}},
        {"store", {CommandKind::Store, 2, 2, "store KEY N"}},
    };
    return table;
}

// Fills one command's fields from its words; returns "" or why they are wrong.
class ArgumentReader {
  public:
    // Both are held by reference: fill() writes straight into the caller's command. The argument
    // count must already have been checked against the signature.
    ArgumentReader(const std::vector<std::string>& args, Command& cmd) : args_(args), cmd_(cmd) {}

    std::string decimal(size_t i, double& out, const char* what) {
        if (!parseDecimal(args_[i], out)) {
            return std::string(what) + " must be a decimal number, got '" + args_[i] + "'";
        }
        // The absolute value makes the limit hold for negative numbers too.
        if (std::fabs(out) > kMaxSeconds) return std::string(what) + " is too large: " + args_[i];
        return {};
    }
    std::string integer(size_t i, int64_t& out, int64_t lo, int64_t hi, const char* what) {
        if (!parseInteger(args_[i], out)) {
            return std::string(what) + " must be a whole number, got '" + args_[i] + "'";
        }
        // `out` already holds the refused number here; parseLine() returns a failure in its place,
        // so the half-filled command goes no further.
        if (out < lo || out > hi) {
            return std::string(what) + " is out of range (" + std::to_string(lo) + " to " +
                   std::to_string(hi) + "), got " + args_[i];
        }
        return {};
    }

    std::string fill() {
        switch (cmd_.kind) {
            case CommandKind::Wait:
                return waitArgs();
            case CommandKind::Tap:
                return pointArgs(0, cmd_.x1, cmd_.y1);
            case CommandKind::Swipe:
                return swipeArgs();
            case CommandKind::Press:
                return pressArgs();
            case CommandKind::Away:
                return integer(0, cmd_.integer, 0, kMaxClock, "S");
            case CommandKind::Clock:
                return integer(0, cmd_.integer, 0, kMaxClock, "EPOCH");
            case CommandKind::Advance:
                // The only one of the time arguments that may be negative, which asks for a step
                // back.
                return integer(0, cmd_.integer, -kMaxClock, kMaxClock, "S");
            case CommandKind::Points:
            case CommandKind::Credit:
                return integer(0, cmd_.integer, 0, std::numeric_limits<int32_t>::max(), "N");
            case CommandKind::Screenshot:
                cmd_.text = args_[0];
                return {};
            case CommandKind::DumpScene:
                return dumpArgs();
            case CommandKind::Store:
                return storeArgs();
            // The remaining table entries, such as back and restart, take no arguments, so there
            // is nothing to fill.
            default:
                return {};
        }
    }

  private:
    std::string waitArgs() {
        std::string e = decimal(0, cmd_.seconds, "S");
        if (e.empty() && cmd_.seconds < 0) e = "S must not be negative, got " + args_[0];
        // Each check runs only while there is no error, so the first reason is the one reported.
        // The "7 days" in the message is fixed text and must follow kLongestWait if that changes.
        if (e.empty() && cmd_.seconds > static_cast<double>(SimTime::kLongestWait))
            e = "S must be at most " + std::to_string(SimTime::kLongestWait) + " (7 days), got " +
                args_[0];
        return e;
    }
    std::string pointArgs(size_t i, double& x, double& y) {
        std::string e = decimal(i, x, "X");
        // Y is read only when X was good; reading both regardless would lose the first error.
        return e.empty() ? decimal(i + 1, y, "Y") : e;
    }
    std::string swipeArgs() {
        std::string e = pointArgs(0, cmd_.x1, cmd_.y1);
        if (e.empty()) e = pointArgs(2, cmd_.x2, cmd_.y2);
        if (!e.empty()) return e;
        // The count used when the fifth word is left out. A given N may be 0 and goes up to
        // kMaxMoves, which fits the int it is cast to.
        int64_t n = 10;
        if (args_.size() == 5) e = integer(4, n, 0, kMaxMoves, "N");
        cmd_.count = static_cast<int>(n);
        return e;
    }
    std::string pressArgs() {
        cmd_.text = args_[0];
        // K defaults to 1 and counts from 1, so 0 is refused.
        int64_t k = 1;
        std::string e;
        if (args_.size() == 2) e = integer(1, k, 1, std::numeric_limits<int32_t>::max(), "K");
        cmd_.count = static_cast<int>(k);
        return e;
    }
    // The table lists all dump forms under DumpScene; the word given here changes the kind to the
    // right one, and "scene" leaves it alone.
    std::string dumpArgs() {
        if (args_[0] == "scene") return {};
        if (args_[0] == "store") {
            cmd_.kind = CommandKind::DumpStore;
            return {};
        }
        if (args_[0] == "frames") {
            cmd_.kind = CommandKind::DumpFrames;
            return {};
        }
        if (args_[0] == "touch") {
            cmd_.kind = CommandKind::DumpTouch;
            return {};
        }
        return "dump expects 'scene' or 'store' or 'frames' or 'touch', got '" + args_[0] + "'";
    }
    std::string storeArgs() {
        cmd_.key = args_[0];
        // The full int32_t range is allowed, negatives included.
        return integer(1, cmd_.integer, std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max(), "N");
    }

    const std::vector<std::string>& args_;
    Command& cmd_;
};

ParsedLine failure(int lineNumber, const std::string& why) {
    ParsedLine out;
    out.result = LineResult::Error;
    out.error = "line " + std::to_string(lineNumber) + ": " + why;
    return out;
}

// Takes the key as a word and the rest of the line unsplit. With only a key, as in "store-text k",
// the text is empty and the line is still a valid command.
ParsedLine storeTextLine(Words& words, int lineNumber) {
    ParsedLine out;
    out.command.kind = CommandKind::StoreText;
    out.command.line = lineNumber;
    if (!words.take(out.command.key)) return failure(lineNumber, "usage: store-text KEY TEXT");
    out.command.text = words.rest();
    out.result = LineResult::Command;
    return out;
}

// For swipe with three words this gives "swipe takes 4 or 5 argument(s), got 3" and the usage. The
// "or" wording suits the present table, where the two limits differ by at most one.
std::string argumentCountError(const std::string& name, const Signature& signature, size_t got) {
    return name + " takes " +
           (signature.minArgs == signature.maxArgs
                ? std::to_string(signature.minArgs)
                : std::to_string(signature.minArgs) + " or " + std::to_string(signature.maxArgs)) +
           " argument(s), got " + std::to_string(got) + " (usage: " + signature.usage + ")";
}

}  // namespace

ParsedLine parseLine(const std::string& raw, int lineNumber) {
    std::string line = raw;
    // getline removes only the newline, so a file with CRLF endings leaves a '\r' that would stick
    // to the last word and make "back" an unknown command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Words words(line);
    std::string name;
    // A '#' starts a comment only at the first word. In "wait 1 # pause" it is an argument, and
    // the line fails with three where one is expected.
    if (!words.take(name) || name[0] == '#') return {};
    if (name == "store-text") return storeTextLine(words, lineNumber);
    auto found = signatures().find(name);
    if (found == signatures().end()) return failure(lineNumber, "unknown command '" + name + "'");
    const Signature& signature = found->second;
    std::vector<std::string> args = words.takeAll();
    if (args.size() < signature.minArgs || args.size() > signature.maxArgs) {
        return failure(lineNumber, argumentCountError(name, signature, args.size()));
    }
    ParsedLine out;
    out.command.kind = signature.kind;
    out.command.line = lineNumber;
    // The reader lives only for this statement; what it read stays in out.command.
    std::string why = ArgumentReader(args, out.command).fill();
    if (!why.empty()) return failure(lineNumber, name + ": " + why);
    out.result = LineResult::Command;
    return out;
}

// Returns the next command or error, passing over blank and comment lines. An error does not end
// the reading: another call goes on with the following line.
ParsedLine ScriptReader::next() {
    std::string line;
    while (std::getline(in_, line)) {
        // Counted before the line is judged, so skipped lines are included and the numbers in
        // errors match those of the script.
        ParsedLine parsed = parseLine(line, ++lineNumber_);
        if (parsed.result != LineResult::Skip) return parsed;
    }
    // The end of input gives a default ParsedLine, the same value parseLine() returns for a blank
    // line.
    return {};
}

}  // namespace tidemew::sim
