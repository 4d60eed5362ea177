#include "engine/sdl/GameWindow.h"

#include <algorithm>
#include <cstdio>

#include "engine/sdl/PngReader.h"
#include "engine/sdl/WindowFit.h"

namespace eng::sdl {

namespace {

// Smaller than this the pictures cannot be told apart.
constexpr int kSmallestWidth = 160;
constexpr int kSmallestHeight = 240;
// Icon sizes, best first: large enough for docks and task switchers, small enough for a
// window property.
constexpr int kIconSizes[] = {256, 128, 512, 64, 48, 32, 16};
// How long a window manager is given to frame the window.
constexpr Uint32 kBordersWaitMs = 300;

// The display under the mouse pointer: where the player is looking.
int pointedDisplay() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_Point p{x, y};
    int display = SDL_GetPointDisplayIndex(&p);
    return display < 0 ? 0 : display;
}

WindowRect usableArea(int display) {
    SDL_Rect r{0, 0, kFrameWidth, kFrameHeight};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
    return {r.x, r.y, r.w, r.h};
}

// Window coordinates already in logical pixels (the drawable is larger than the window) need no
// scale; window systems that size windows in device pixels get one from the screen's density.
int displayScale(SDL_Window* window) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    if (pw > w) return 1;
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), nullptr, &dpi, nullptr) != 0) return 1;
    return scaleForDensity(dpi);
}

WindowBorders borders(SDL_Window* window) {
    WindowBorders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

bool framed(const WindowBorders& b) {
    return b.top != 0 || b.left != 0 || b.bottom != 0 || b.right != 0;
}

// A window manager tells the decorations a moment after it has framed the window; without one
// there are none, and this gives up soon. The events it reads stay queued for the game.
WindowBorders awaitBorders(SDL_Window* window) {
    Uint32 start = SDL_GetTicks();
    WindowBorders b = borders(window);
    while (!framed(b) && SDL_GetTicks() - start < kBordersWaitMs) {
        SDL_Delay(10);
        SDL_PumpEvents();
        b = borders(window);
    }
    return b;
}

// The client area for these decorations.
WindowRect arrangement(const WindowBorders& b, int display, int w, int h, int scale) {
    WindowRect usable = usableArea(display);
    if (w > 0 && h > 0) return placeWindow(usable, b, w, h);
    return fitWindow(usable, b, kFrameWidth, kFrameHeight, kFrameWidth * scale,
                     kFrameHeight * scale);
}

}  // namespace

SDL_Window* openGameWindow(const std::string& title, int w, int h, const std::string& iconFolder) {
    WindowRect first = arrangement({}, pointedDisplay(), w, h, 1);
    // Placed at creation: a window that is not shown yet is not moved by every window system.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), first.x, first.y, first.w, first.h, flags);
    if (window == nullptr) {
        std::fprintf(stderr, "log: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    // Before the window shows: a window manager that finds a window without an icon gives it one
    // of its own, which could land after ours.
    if (!iconFolder.empty() && !setWindowIcon(window, iconFolder))
        std::fprintf(stderr, "log: no icon in %s\n", iconFolder.c_str());
    // A size asked for below the usual smallest one is the smallest the window may take.
    bool asked = w > 0 && h > 0;
    SDL_SetWindowMinimumSize(window, asked ? std::min(w, kSmallestWidth) : kSmallestWidth,
                             asked ? std::min(h, kSmallestHeight) : kSmallestHeight);
    return window;
}

void showGameWindow(SDL_Window* window, int w, int h) {
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) display = 0;
    int scale = w > 0 && h > 0 ? 1 : displayScale(window);
    SDL_ShowWindow(window);
    WindowRect r = arrangement(awaitBorders(window), display, w, h, scale);
    SDL_SetWindowSize(window, r.w, r.h);
    SDL_SetWindowPosition(window, r.x, r.y);
}

bool setWindowIcon(SDL_Window* window, const std::string& folder) {
    for (int size : kIconSizes) {
        std::string path = folder + "/tidemew_" + std::to_string(size) + ".png";
        SDL_Surface* icon = PngReader::decode(path).surface;
        if (icon == nullptr) continue;
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
        return true;
    }
    return false;
}

void toggleFullScreen(SDL_Window* window) {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::fprintf(stderr, "log: full screen not available: %s\n", SDL_GetError());
}

void windowPixelSize(SDL_Window* window, int& w, int& h) {
    w = h = 0;
    if (window != nullptr) SDL_GetWindowSizeInPixels(window, &w, &h);
}

}  // namespace eng::sdl
