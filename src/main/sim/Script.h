#pragma once
#include <cstdint>
#include <istream>
#include <string>

namespace tidemew::sim {

enum class CommandKind {
    Wait,
    Tap,
    Swipe,
    Press,
    Back,
    Menu,
    Background,
    Foreground,
    Away,
    Clock,
    Advance,
    Points,
    Credit,
    Restart,
    Screenshot,
    DumpScene,
    DumpStore,
    DumpFrames,
    DumpTouch,
    Store,
    StoreText,
};

// One validated script command. Which fields are meaningful depends on the kind:
//   Wait: seconds             Tap: x1, y1               Swipe: x1, y1, x2, y2, count (moves)
//   Press: text (picture), count (K, 1-based)            Away, Advance: integer (seconds)
//   Clock: integer (epoch)    Points, Credit: integer    Screenshot: text (file)
//   Store: key, integer       StoreText: key, text (the rest of the line, may be empty)
struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;  // 1-based line number in the script
    double seconds = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int count = 0;
    int64_t integer = 0;
    std::string key;
    std::string text;
};

enum class LineResult { Command, Skip, Error };

struct ParsedLine {
    LineResult result = LineResult::Skip;
    Command command;
    std::string error;  // "line N: why", when result is Error
};

// Parses one line of a script. Blank lines and lines whose first non-blank character is '#'
// are skipped. A trailing carriage return is ignored so scripts written on other systems work.
ParsedLine parseLine(const std::string& line, int lineNumber);

// Reads a script one line at a time, so a script on a pipe runs while it is being written.
class ScriptReader {
  public:
    explicit ScriptReader(std::istream& in) : in_(in) {}
    // The next command or error; Skip only at the end of the input.
    ParsedLine next();

  private:
    std::istream& in_;
    int lineNumber_ = 0;
};

}  // namespace tidemew::sim
