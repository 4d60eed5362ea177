/*
 * Publishes the current state object through one atomic pointer: the constructor stores it, the
 * destructor clears it, and app() returns it or aborts. setScript picks the story set from the
 * save, and the script tables call back into loadStringFunction to parse.
 */
#include "core/AppState.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "save/SaveKeys.h"

namespace tidemew {

namespace {

// Read by the inbound point entry, which may run on the host's thread.
std::atomic<AppState*> runningState{nullptr};

}  // namespace

AppState::AppState()
    : scriptTables([this](const std::string& text) { return loadStringFunction(text); }) {
    runningState.store(this);
}

AppState::~AppState() {
    AppState* self = this;
    // Clears the pointer only while it still names this object, so destroying an older instance
    // cannot hide a newer one.
    runningState.compare_exchange_strong(self, nullptr);
}

AppState* AppState::running() {
    return runningState.load();
}

AppState& app() {
    AppState* state = AppState::running();
    if (state == nullptr) {
        std::fprintf(stderr,
                     "tidemew: app() called with no application (before launch or after "
                     "shutdown)\n");
        std::abort();
    }
    return *state;
}

void AppState::setScript() {
    bool setB = save::scriptNumber() == 1;
    eng::log(setB ? "B环节" : "A部分");
    scriptTables.choose(setB);
}

CsvTable AppState::loadStringFunction(const std::string& text) {
    return parseCsv(text);
}

void AppState::getPoint(int32_t balance) {
    pointNum.store(balance, std::memory_order_relaxed);
}

}  // namespace tidemew
