/*
 * Feeds hand-made SDL events to the event pump and compares the calls it makes on its handler,
 * written down as text, with the expected list. Most tests go through run, which gives each list a
 * new pump, so touches held down, finger ids and the background state carry over within a list but
 * not between lists. One test sends events through SDL's real queue instead, and the last checks
 * that a termination signal is only noted in a flag.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/desktop/Termination.h"
#include "engine/sdl/EventPump.h"

namespace {

// Writes each call as one line of text in the order it came, so a test checks order, arguments and
// the absence of extra calls in a single comparison.
struct Recorder : eng::sdl::EventHandler {
    std::vector<std::string> calls;
    // Adding 0.5 before the cut rounds to the nearest whole number for positions that are not
    // negative, so small float errors do not change the text.
    void touch(const char* what, int id, float x, float y) {
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " +
                        std::to_string(int(x + 0.5f)) + "," + std::to_string(int(y + 0.5f)));
    }
    void touchBegan(int id, float x, float y) override { touch("began", id, x, y); }
    void touchMoved(int id, float x, float y) override { touch("moved", id, x, y); }
    void touchEnded(int id, float x, float y) override { touch("ended", id, x, y); }
    void touchCancelled(int id, float x, float y) override { touch("cancelled", id, x, y); }
    void back() override { calls.push_back("back"); }
    void menu() override { calls.push_back("menu"); }
    void background() override { calls.push_back("background"); }
    void foreground() override { calls.push_back("foreground"); }
    void quit() override { calls.push_back("quit"); }
    void toggleFullScreen() override { calls.push_back("full screen"); }
    void resized(int w, int h) override {
        calls.push_back("resized " + std::to_string(w) + "x" + std::to_string(h));
    }
};

// The event starts zeroed, so its window id is 0, which belongs to no SDL window. A which of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, Sint32 x, Sint32 y, Uint32 which = 0,
                      Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(Sint32 x, Sint32 y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, from 0 to 1. The default touch device only has to
// differ from SDL_MOUSE_TOUCHID, which marks touches SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event keyDown(SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The pump remembers what is down and whether the app is in the background, so the order within
// one list matters.
std::vector<std::string> run(const std::vector<SDL_Event>& events) {
    eng::sdl::EventPump pump;
    Recorder rec;
    for (const SDL_Event& e : events) pump.handle(e, rec);
    return rec.calls;
}

using Calls = std::vector<std::string>;

TEST(EventPumpTest, MouseIsTouchZeroAndSyntheticCopiesAreDropped) {
    // Motion counts only while the left button is down: the moves at (1, 1) and (30, 30) come
    // before the press and after the release and give nothing.
    EXPECT_EQ(run({mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(12, 24),
                   mouseButton(SDL_MOUSEBUTTONUP, 15, 25), mouseMotion(30, 30)}),
              (Calls{"began 0 10,20", "moved 0 12,24", "ended 0 15,25"}));
    // Mouse events SDL made from touches, and other buttons, are no touch.
    EXPECT_EQ(run({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID),
                   mouseMotion(12, 24, SDL_TOUCH_MOUSEID),
                   mouseButton(SDL_MOUSEBUTTONUP, 15, 25, SDL_TOUCH_MOUSEID),
                   mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                   mouseButton(SDL_MOUSEBUTTONUP, 1, 1)}),
              Calls{});
}

// Without a window the normalised finger position maps onto a 1x1 area; the ids matter here.
TEST(EventPumpTest, FingersGetTheirOwnIdsAndMouseMadeTouchesAreDropped) {
    // SDL's ids 100 and 200 become 1 and 2, since 0 is the mouse's. Once finger 100 is up, its
    // further motion is dropped.
    EXPECT_EQ(run({finger(SDL_FINGERDOWN, 100, 0, 0), finger(SDL_FINGERDOWN, 200, 1, 1),
                   finger(SDL_FINGERMOTION, 100, 1, 0), finger(SDL_FINGERUP, 200, 1, 1),
                   finger(SDL_FINGERUP, 100, 1, 0), finger(SDL_FINGERMOTION, 100, 0, 0),
                   finger(SDL_FINGERDOWN, 300, 0, 0, SDL_MOUSE_TOUCHID)}),
              (Calls{"began 1 0,0", "began 2 1,1", "moved 1 1,0", "ended 2 1,1", "ended 1 1,0"}));
}

TEST(EventPumpTest, KeysAndLifecycle) {
    // Escape and Backspace both mean back, so the two "back" entries are one from each; the
    // repeats of a held Escape or F11 are ignored, and so is a key without a meaning.
    EXPECT_EQ(run({keyDown(SDLK_ESCAPE), keyDown(SDLK_ESCAPE, 1), keyDown(SDLK_BACKSPACE),
                   keyDown(SDLK_F1), keyDown(SDLK_a), keyDown(SDLK_F11), keyDown(SDLK_F11, 1),
                   plain(SDL_QUIT)}),
              (Calls{"back", "back", "menu", "full screen", "quit"}));
    // Without a window the size SDL reports is the drawable's; a move is no resize.
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 700),
                   windowEvent(SDL_WINDOWEVENT_MOVED, 5, 5)}),
              (Calls{"resized 900x700"}));
    // Each change is reported once, however many ways SDL says it.
    EXPECT_EQ(run({windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                   plain(SDL_APP_WILLENTERBACKGROUND), windowEvent(SDL_WINDOWEVENT_RESTORED),
                   plain(SDL_APP_DIDENTERFOREGROUND), plain(SDL_APP_WILLENTERBACKGROUND),
                   plain(SDL_APP_DIDENTERFOREGROUND)}),
              (Calls{"background", "foreground", "background", "foreground"}));
}

// The cancels come before "background", so the handler has no open touch when it is told to pause.
// The releases that arrive later belong to touches already cancelled and are dropped.
TEST(EventPumpTest, TouchesDownWhenLeavingAreCancelled) {
    EXPECT_EQ(
        run({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 6), finger(SDL_FINGERDOWN, 9, 1, 0),
             windowEvent(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONUP, 5, 6),
             finger(SDL_FINGERUP, 9, 1, 0)}),
        (Calls{"began 0 5,6", "began 1 1,0", "cancelled 0 5,6", "cancelled 1 1,0", "background"}));
}

TEST(EventPumpTest, QueuedEventsReachTheHandler) {
    // The queue has to be running before anything is pushed. SDL copies a pushed event, so the
    // local ones need not outlive the call.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 3, 4);
    SDL_Event esc = keyDown(SDLK_ESCAPE);
    SDL_PushEvent(&down);
    SDL_PushEvent(&esc);
    Recorder rec;
    eng::sdl::EventPump pump;
    // A single call empties the queue and passes both events on in the order they were pushed.
    pump.pump(rec);
    EXPECT_EQ(rec.calls, (Calls{"began 0 3,4", "back"}));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(TerminationTest, SigtermOnlySetsTheFlag) {
    eng::sdl::installTerminationFlag();
    EXPECT_FALSE(eng::sdl::terminationRequested());
    // Without the handler installed above, this signal would end the test process. raise returns
    // only after the handler has run, so the flag can be read at once.
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(eng::sdl::terminationRequested());
}

}  // namespace
