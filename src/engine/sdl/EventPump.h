#pragma once
#include <SDL.h>

#include <map>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// What the windowed game hears from the desktop. Touch coordinates are the drawable's device
// pixels, y down (on a high-density screen a window coordinate holds several).
struct EventHandler {
    virtual ~EventHandler() = default;
    virtual void touchBegan(int id, float px, float py) = 0;
    virtual void touchMoved(int id, float px, float py) = 0;
    virtual void touchEnded(int id, float px, float py) = 0;
    virtual void touchCancelled(int id, float px, float py) = 0;
    virtual void back() = 0;
    virtual void menu() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void quit() = 0;
    virtual void toggleFullScreen() = 0;
    // The drawable has a new size in device pixels.
    virtual void resized(int pixelW, int pixelH) = 0;
    // What the window showed was lost (uncovered, shown again): it must be drawn anew.
    virtual void exposed() {}
};

// Turns SDL events into the handler's calls. The mouse (left button, id 0) and fingers
// (ids from 1) form one touch stream; SDL's synthetic copies of each are dropped. Escape and
// Backspace are Back, F1 is Menu, F11 toggles full screen; minimising is going to the background,
// restoring coming back (each reported once per change); touches still down when the app leaves
// are cancelled.
class EventPump {
  public:
    // Handles every pending event.
    void pump(EventHandler& handler);
    void handle(const SDL_Event& e, EventHandler& handler);
    bool inBackground() const { return background_; }

  private:
    void mouseButton(const SDL_MouseButtonEvent& b, bool down, EventHandler& h);
    void mouseMotion(const SDL_MouseMotionEvent& m, EventHandler& h);
    void finger(const SDL_TouchFingerEvent& f, EventHandler& h);
    void key(const SDL_KeyboardEvent& k, EventHandler& h);
    void window(const SDL_WindowEvent& w, EventHandler& h);
    void resized(const SDL_WindowEvent& w, EventHandler& h);
    void goBackground(EventHandler& h);
    void goForeground(EventHandler& h);
    void cancelTouches(EventHandler& h);
    int fingerId(SDL_FingerID f, bool create);

    struct Point {
        float x = 0;
        float y = 0;
    };
    static Point toPixels(Uint32 windowId, Sint32 x, Sint32 y);
    bool mouseDown_ = false;
    Point mouseAt_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Point> fingerAt_;
    int nextFinger_ = 1;
    bool background_ = false;
};

// Handles every pending event with one pump kept for the whole process.
void pumpEvents(EventHandler& handler);
// Sleeps until an event arrives or `seconds` have passed; the event stays queued for pumpEvents.
void waitForEvent(double seconds);

}  // namespace eng::sdl
