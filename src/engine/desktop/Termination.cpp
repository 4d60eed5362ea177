/*
 * Turns termination signals into a flag that is polled from ordinary code.
 */
#include "engine/desktop/Termination.h"

#include <csignal>

namespace eng::sdl {

namespace {

volatile std::sig_atomic_t g_terminate = 0;

extern "C" void onTerminate(int) {
    g_terminate = 1;
}

}  // namespace

void installTerminationFlag() {
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    // Interrupted system calls resume where possible instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool terminationRequested() {
    return g_terminate != 0;
}

}  // namespace eng::sdl
