#include "engine/web/BrowserFrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

// Any input wakes a resting loop; SDL's own handlers queue the events themselves.
EM_JS(void, listenForWake, (), {
    var types = "pointerdown pointermove pointerup pointercancel mousedown mousemove mouseup " +
                "touchstart touchmove touchend touchcancel keydown keyup wheel resize focus";
    var wake = function() {
        Module["_tidemew_frames_wake"]();
    };
    types.split(" ").forEach(
        function(type) { window.addEventListener(type, wake, {capture : true, passive : true}); });
});

namespace eng::web {

namespace {

// Shorter waits than this keep the browser's animation frames: a timer is no cheaper then.
constexpr double kShortestRest = 0.05;

BrowserFrameLoop* current = nullptr;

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
    current = this;
    listenForWake();
    emscripten_set_main_loop_arg(&BrowserFrameLoop::tick, this, 0, 0);
}

void BrowserFrameLoop::setHiddenFromPage(bool hidden) {
    if (!running_ || hidden == paused_) return;
    paused_ = hidden;
    if (resting_) {
        emscripten_clear_timeout(restTimer_);
        resting_ = false;
    }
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
    if (resting_) emscripten_clear_timeout(restTimer_);
    resting_ = false;
    if (current == this) current = nullptr;
    emscripten_cancel_main_loop();
}

void BrowserFrameLoop::rest(double seconds) {
    resting_ = true;
    emscripten_pause_main_loop();
    restTimer_ = emscripten_set_timeout(&BrowserFrameLoop::restEnded, seconds * 1000.0, this);
}

void BrowserFrameLoop::restEnded(void* self) {
    auto* loop = static_cast<BrowserFrameLoop*>(self);
    if (!loop->resting_) return;
    loop->resting_ = false;
    emscripten_resume_main_loop();
}

// The time slept is stepped at the next frame (lastMs_ is kept), so timers lose nothing.
void BrowserFrameLoop::wake() {
    if (!resting_) return;
    emscripten_clear_timeout(restTimer_);
    resting_ = false;
    emscripten_resume_main_loop();
}

void BrowserFrameLoop::tick(void* self) {
    auto* loop = static_cast<BrowserFrameLoop*>(self);
    if (!loop->running_) return;
    double now = emscripten_get_now();
    double dt = std::clamp((now - loop->lastMs_) / 1000.0, 0.0, loop->longestStep_);
    loop->lastMs_ = now;
    if (!loop->body_(static_cast<float>(dt))) {
        loop->stop();
        return;
    }
    if (!loop->untilDue_ || loop->paused_) return;
    const double due = std::min(loop->untilDue_(), loop->longestStep_);
    if (due >= kShortestRest) loop->rest(due);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tidemew_frames_wake() {
    if (current != nullptr) current->wake();
}

}  // namespace eng::web
