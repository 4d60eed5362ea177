/*
 * Runs programs as child processes for the tests. runProgram() passes input and output through
 * temporary files and returns once the child has ended; RunningProgram keeps a pipe to the child's
 * input open, so a test can talk to it while it runs.
 */
#include "transfer/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tidemew::test {

namespace {

std::string tempFile(const char* tag) {
    std::string path = std::string("/tmp/tidemew-run-") + tag + "-XXXXXX";
    // Creates the file at once, which reserves the name; only the path is kept, and it is opened
    // again later.
    const int fd = mkstemp(path.data());
    if (fd >= 0) close(fd);
    return path;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs in the forked child. The first argument must be a path, since execv does not search PATH.
// _exit leaves the buffers and exit handlers inherited from the test runner alone.
[[noreturn]] void execWith(const std::vector<std::string>& argv, int in, int out, int err) {
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Gives -1 for a child ended by a signal, otherwise its exit code.
int exitStatus(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

ProgramOutput runProgram(const std::vector<std::string>& argv, const std::string& input,
                         const std::string& cwd) {
    const std::string inPath = tempFile("in"), outPath = tempFile("out"), errPath = tempFile("err");
    std::ofstream(inPath, std::ios::binary) << input;
    ProgramOutput r;
    const pid_t pid = fork();
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        execWith(argv, open(inPath.c_str(), O_RDONLY), open(outPath.c_str(), O_WRONLY),
                 open(errPath.c_str(), O_WRONLY));
    }
    // Waiting first means both output files are complete when read.
    r.status = exitStatus(pid);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    for (const std::string& p : {inPath, outPath, errPath}) unlink(p.c_str());
    return r;
}

RunningProgram::RunningProgram(const std::vector<std::string>& argv) {
    outPath_ = tempFile("out");
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // Otherwise the child's own copy of the write end would keep it from ever seeing the end
        // of its input.
        close(fds[1]);
        const int out = open(outPath_.c_str(), O_WRONLY);
        execWith(argv, fds[0], out, out);
    }
    close(fds[0]);
    input_ = fds[1];
}

RunningProgram::~RunningProgram() {
    finish();
    unlink(outPath_.c_str());
}

void RunningProgram::send(const std::string& text) {
    if (input_ >= 0 && write(input_, text.data(), text.size()) < 0) return;
}

// Rereads the whole output every 20 ms, so text printed before the call counts too.
bool RunningProgram::waitForOutput(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (slurp(outPath_).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Closing the pipe tells the child its input has ended; the wait has no time limit. A second call,
// as from the destructor, returns -1.
int RunningProgram::finish() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    if (pid_ <= 0) return -1;
    const int status = exitStatus(pid_);
    pid_ = -1;
    return status;
}

}  // namespace tidemew::test
