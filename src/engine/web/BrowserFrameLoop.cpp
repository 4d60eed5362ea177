#include "engine/web/BrowserFrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace eng::web {

namespace {

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    // As the page's own handler decides (a pagehide alone does not pause frames).
    const bool hidden = e->hidden != 0 || e->visibilityState == EMSCRIPTEN_VISIBILITY_HIDDEN;
    static_cast<BrowserFrameLoop*>(self)->setHiddenFromPage(hidden);
    return EM_FALSE;  // the page's own handlers hear it too
}

}  // namespace

void BrowserFrameLoop::run(const FrameBody& body) {
    body_ = body;
    lastMs_ = emscripten_get_now();
    running_ = true;
    // 0 frames a second: the browser's animation frames; 0: run() returns into the browser.
    emscripten_set_visibilitychange_callback(this, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop_arg(&BrowserFrameLoop::tick, this, 0, 0);
}

void BrowserFrameLoop::setHiddenFromPage(bool hidden) {
    if (!running_ || hidden == paused_) return;
    paused_ = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
        return;
    }
    lastMs_ = emscripten_get_now();  // the hidden time is the calendar clock's, not a step's
    emscripten_resume_main_loop();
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
    double dt = std::clamp((now - loop->lastMs_) / 1000.0, 0.0, loop->longestStep_);
    loop->lastMs_ = now;
    if (!loop->body_(static_cast<float>(dt))) loop->stop();
}

}  // namespace eng::web
