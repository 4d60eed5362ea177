/*
 * Drains SDL's event queue and turns it into calls on an EventHandler, made directly from within
 * pump(). Mouse and finger events become one touch stream in device pixels. Each press is
 * remembered with its last position, so that later moves and releases can be matched to it and
 * open touches can be cancelled when the app goes to the background. This state spans frames, so
 * one pump has to see all the events; pumpEvents keeps a single one for that.
 */
#include "engine/sdl/EventPump.h"

#include <cmath>

namespace eng::sdl {

namespace {

// An event may name no living window; the one under the mouse, then the one with the keyboard,
// stands in. The result can still be null.
SDL_Window* windowOf(Uint32 windowId) {
    SDL_Window* win = SDL_GetWindowFromID(windowId);
    if (win == nullptr) win = SDL_GetMouseFocus();
    if (win == nullptr) win = SDL_GetKeyboardFocus();
    return win;
}

// Normalised finger positions become device pixels of the window they touched (a 1 x 1 area
// without a window).
void pixelSize(Uint32 windowId, int& w, int& h) {
    w = h = 1;
    SDL_Window* win = windowOf(windowId);
    if (win != nullptr) SDL_GetWindowSizeInPixels(win, &w, &h);
}

// Device pixels per window coordinate, across and down (1 without a window).
void pixelScale(Uint32 windowId, float& sx, float& sy) {
    sx = sy = 1;
    SDL_Window* win = windowOf(windowId);
    if (win == nullptr) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(win, &w, &h);
    SDL_GetWindowSizeInPixels(win, &pw, &ph);
    if (w > 0 && h > 0 && pw > 0 && ph > 0) {
        // A window 800 wide with a drawable of 1600 pixels gives 2, so a click at x = 100 is
        // reported at 200.
        sx = static_cast<float>(pw) / static_cast<float>(w);
        sy = static_cast<float>(ph) / static_cast<float>(h);
    }
}

}  // namespace

void EventPump::pump(EventHandler& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) handle(e, handler);
}

void EventPump::handle(const SDL_Event& e, EventHandler& h) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            return mouseButton(e.button, true, h);
        case SDL_MOUSEBUTTONUP:
            return mouseButton(e.button, false, h);
        case SDL_MOUSEMOTION:
            return mouseMotion(e.motion, h);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(e.tfinger, h);
        case SDL_KEYDOWN:
            return key(e.key, h);
        case SDL_WINDOWEVENT:
            return window(e.window, h);
        case SDL_APP_WILLENTERBACKGROUND:
            return goBackground(h);
        case SDL_APP_DIDENTERFOREGROUND:
            return goForeground(h);
        case SDL_QUIT:
            return h.quit();
        default:
            return;
    }
}

void EventPump::mouseButton(const SDL_MouseButtonEvent& b, bool down, EventHandler& h) {
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    if (down == mouseDown_) return;  // an up without a down (or a second down) has no touch
    mouseDown_ = down;
    mouseAt_ = toPixels(b.windowID, b.x, b.y);
    if (down)
        h.touchBegan(0, mouseAt_.x, mouseAt_.y);
    else
        h.touchEnded(0, mouseAt_.x, mouseAt_.y);
}

void EventPump::mouseMotion(const SDL_MouseMotionEvent& m, EventHandler& h) {
    // Motion with the button up belongs to no touch.
    if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    mouseAt_ = toPixels(m.windowID, m.x, m.y);
    h.touchMoved(0, mouseAt_.x, mouseAt_.y);
}

// Ids come from a counter and are not reused: a finger lifted and put down again gets a new one.
// An unknown finger yields -1 unless `create` is set.
int EventPump::fingerId(SDL_FingerID f, bool create) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = nextFinger_++;
    fingers_[f] = id;
    return id;
}

void EventPump::finger(const SDL_TouchFingerEvent& f, EventHandler& h) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // Only a press may create an id. A finger still down after cancelTouches is therefore ignored,
    // moves and release alike, until it is pressed anew.
    int id = fingerId(f.fingerId, f.type == SDL_FINGERDOWN);
    if (id < 0) return;
    int w = 1, hgt = 1;
    pixelSize(f.windowID, w, hgt);
    // SDL gives finger positions as fractions of the window: 0.5 across a drawable of 1080 pixels
    // is 540.
    Point p{f.x * static_cast<float>(w), f.y * static_cast<float>(hgt)};
    // A second press of a finger already tracked fails this test and is dropped by the checks
    // below.
    if (f.type == SDL_FINGERDOWN && fingerAt_.count(id) == 0) {
        fingerAt_[id] = p;
        return h.touchBegan(id, p.x, p.y);
    }
    if (f.type == SDL_FINGERMOTION) {
        fingerAt_[id] = p;
        return h.touchMoved(id, p.x, p.y);
    }
    if (f.type != SDL_FINGERUP) return;
    fingers_.erase(f.fingerId);
    fingerAt_.erase(id);
    h.touchEnded(id, p.x, p.y);
}

void EventPump::key(const SDL_KeyboardEvent& k, EventHandler& h) {
    // A held key counts once, so holding Escape does not send a run of Backs.
    if (k.repeat != 0) return;
    SDL_Keycode code = k.keysym.sym;
    if (code == SDLK_ESCAPE || code == SDLK_BACKSPACE || code == SDLK_AC_BACK) return h.back();
    if (code == SDLK_F1 || code == SDLK_MENU) return h.menu();
    if (code == SDLK_F11) return h.toggleFullScreen();
}

void EventPump::window(const SDL_WindowEvent& w, EventHandler& h) {
    if (w.event == SDL_WINDOWEVENT_MINIMIZED) return goBackground(h);
    if (w.event == SDL_WINDOWEVENT_RESTORED) return goForeground(h);
    // SIZE_CHANGED comes for sizes set by the program as well as by the user. Handling SDL's
    // RESIZED too would report the user's changes twice.
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) return resized(w, h);
    if (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SHOWN) return h.exposed();
}

// SDL reports the new size in window coordinates; the game draws in device pixels.
void EventPump::resized(const SDL_WindowEvent& w, EventHandler& h) {
    // The event's own size stands if the window can no longer be found.
    int pw = w.data1, ph = w.data2;
    if (SDL_Window* win = SDL_GetWindowFromID(w.windowID)) SDL_GetWindowSizeInPixels(win, &pw, &ph);
    h.resized(pw, ph);
}

EventPump::Point EventPump::toPixels(Uint32 windowId, Sint32 x, Sint32 y) {
    float sx = 1, sy = 1;
    pixelScale(windowId, sx, sy);
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void EventPump::goBackground(EventHandler& h) {
    if (background_) return;
    background_ = true;
    // Touches are cancelled before background() is called, so the handler has no touch open when
    // it pauses.
    cancelTouches(h);
    h.background();
}

void EventPump::goForeground(EventHandler& h) {
    if (!background_) return;
    background_ = false;
    h.foreground();
}

// Clearing the state makes the releases that arrive later count as strays, so a cancelled touch is
// not also ended. The handler must not pump events from touchCancelled, since the finger map is
// being walked.
void EventPump::cancelTouches(EventHandler& h) {
    if (mouseDown_) h.touchCancelled(0, mouseAt_.x, mouseAt_.y);
    mouseDown_ = false;
    for (const auto& [id, p] : fingerAt_) h.touchCancelled(id, p.x, p.y);
    fingers_.clear();
    fingerAt_.clear();
}

void waitForEvent(double seconds) {
    // Whole milliseconds, rounded up, so a wait for a due time never ends just short of it.
    const double ms = std::ceil(seconds * 1000);
    // Written as a negation so that NaN returns at once, as zero and negative waits do. A wait of
    // 0.0161 s becomes 17 ms; the cap below keeps the cast within an int.
    if (!(ms >= 1)) return;
    SDL_WaitEventTimeout(nullptr, ms < 1e9 ? static_cast<int>(ms) : 1000000000);
}

void pumpEvents(EventHandler& handler) {
    static EventPump pump;
    pump.pump(handler);
}

}  // namespace eng::sdl
