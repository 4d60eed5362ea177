#pragma once
#include <ostream>
#include <string>

namespace tidemew::sim {

// Writes the simulator's output lines ("kind: text"), one event a line, in the order they happen.
// Line breaks inside a text are written as the two characters \n; nothing else is escaped.
// Every line is flushed at once so a reader on a pipe sees events as they happen.
class SimOutput {
  public:
    explicit SimOutput(std::ostream& out) : out_(out) {}
    void line(const std::string& kind, const std::string& text);
    static std::string escape(const std::string& text);

  private:
    std::ostream& out_;
};

}  // namespace tidemew::sim
