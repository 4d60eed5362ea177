/*
 * Drives the frame body from the browser's callback: run() stores body and start time, tick()
 * measures each step, and stop() or a false return from the body ends the loop.
 */
#include "engine/web/BrowserFrameLoop.h"

#include <emscripten.h>

#include <algorithm>

namespace eng::web {

void BrowserFrameLoop::run(const FrameBody& body) {
    body_ = body;
    lastMs_ = emscripten_get_now();
    running_ = true;
    // 0 frames a second: the browser's animation frames; 0: run() returns into the browser.
    emscripten_set_main_loop_arg(&BrowserFrameLoop::tick, this, 0, 0);
}

void BrowserFrameLoop::stop() {
    if (!running_) return;
    running_ = false;
    emscripten_cancel_main_loop();
}

void BrowserFrameLoop::tick(void* self) {
    auto* loop = static_cast<BrowserFrameLoop*>(self);
    if (!loop->running_) return;
    double now = emscripten_get_now();
    // With a longest step of 0.25, a gap of 2000 ms is stepped as 0.25 s.
    double dt = std::clamp((now - loop->lastMs_) / 1000.0, 0.0, loop->longestStep_);
    loop->lastMs_ = now;
    if (!loop->body_(static_cast<float>(dt))) loop->stop();
}

}  // namespace eng::web
