#pragma once
#include <string>
#include <vector>

namespace tidemew::test {

struct ProgramOutput {
    int status = -1;  // exit status, or -1 when the program did not end normally
    std::string out;
    std::string err;
};

// Runs a program (no shell) with `input` on its standard input, in the folder `cwd` when one is
// given, and waits for it.
ProgramOutput runProgram(const std::vector<std::string>& argv, const std::string& input = "",
                         const std::string& cwd = "");

// A program left running with a pipe to its standard input; it ends when the pipe closes.
class RunningProgram {
  public:
    explicit RunningProgram(const std::vector<std::string>& argv);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    void send(const std::string& text);
    // Waits until its standard output holds `text` (false after `seconds`).
    bool waitForOutput(const std::string& text, double seconds);
    // Closes its input and waits for it to end.
    int finish();

  private:
    int pid_ = -1;
    int input_ = -1;
    std::string outPath_;
};

}  // namespace tidemew::test
