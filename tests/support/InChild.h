#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tidemew::testing {

// Runs `body` in a forked child and returns the text it returned, so a test can change what only
// a process may change (its user, its resource limits) without touching the test runner. A child
// that dies instead of returning gives "the child died: " and what it had written.
inline std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string found = body();
        if (write(fds[1], found.data(), found.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string found;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) found.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? found : "the child died: " + found;
}

}  // namespace tidemew::testing
