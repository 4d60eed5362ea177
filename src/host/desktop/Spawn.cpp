#include "host/desktop/Spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace tidemew::host {

namespace {

// argv as execvp takes it, made before the fork: a child of a process with threads only execs.
std::vector<char*> execArgs(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

// In the child: runs the program, or writes why not to `report` (the write end of a
// close-on-exec pipe, which a successful exec closes) and ends.
[[noreturn]] void execOrReport(const std::vector<char*>& args, int report) {
    execvp(args[0], args.data());
    const int error = errno;
    while (write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
}

// In the parent, once it holds no write end: 0 when the program started (the pipe closed at
// its exec), else the errno of the failed exec.
int execError(int fromChild) {
    int error = 0;
    ssize_t n = 0;
    while ((n = read(fromChild, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(fromChild);
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

void reap(pid_t child, int& status) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    const std::vector<char*> args = execArgs(argv);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    // Fork twice so the program is adopted by init and never lingers as our zombie.
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) execOrReport(args, report[1]);
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return false;
    }
    int status = 0;
    reap(child, status);
    const int error = execError(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && error == 0;
}

bool spawnWatched(const std::vector<std::string>& argv, std::function<void(int)> ended) {
    if (argv.empty() || argv[0].empty()) return false;
    const std::vector<char*> args = execArgs(argv);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        execOrReport(args, report[1]);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return false;
    }
    if (execError(report[0]) != 0) {
        int status = 0;
        reap(child, status);
        return false;
    }
    std::thread([child, ended = std::move(ended)] {
        int status = 0;
        reap(child, status);
        if (ended) ended(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();
    return true;
}

bool inPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace tidemew::host
