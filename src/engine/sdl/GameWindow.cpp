#include "engine/sdl/GameWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "engine/sdl/WindowFit.h"

namespace eng::sdl {

namespace {

// Smaller than this the pictures cannot be told apart.
constexpr int kSmallestWidth = 160;
constexpr int kSmallestHeight = 240;
// Icon sizes, best first: large enough for docks and task switchers, small enough for a
// window property.
constexpr int kIconSizes[] = {256, 128, 512, 64, 48, 32, 16};

WindowRect usableArea(SDL_Window* window) {
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect r{0, 0, kFrameWidth, kFrameHeight};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) {
        if (display >= 0) SDL_GetDisplayBounds(display, &r);
    }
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

// Sizes and places the window for the decorations known now (none before it is shown).
void arrange(SDL_Window* window, int w, int h) {
    WindowRect usable = usableArea(window);
    WindowBorders b = borders(window);
    WindowRect r;
    if (w > 0 && h > 0) {
        r = placeWindow(usable, b, w, h);
    } else {
        int scale = displayScale(window);
        r = fitWindow(usable, b, kFrameWidth, kFrameHeight, kFrameWidth * scale,
                      kFrameHeight * scale);
    }
    SDL_SetWindowSize(window, r.w, r.h);
    SDL_SetWindowPosition(window, r.x, r.y);
}

}  // namespace

SDL_Window* openGameWindow(const std::string& title, int w, int h) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kFrameWidth, kFrameHeight, flags);
    if (window == nullptr) {
        std::fprintf(stderr, "log: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    // A size asked for below the usual smallest one is the smallest the window may take.
    bool asked = w > 0 && h > 0;
    SDL_SetWindowMinimumSize(window, asked ? std::min(w, kSmallestWidth) : kSmallestWidth,
                             asked ? std::min(h, kSmallestHeight) : kSmallestHeight);
    arrange(window, w, h);
    SDL_ShowWindow(window);
    // The decorations are known once the window manager has framed the window.
    WindowBorders b = borders(window);
    if (b.top != 0 || b.left != 0 || b.bottom != 0 || b.right != 0) arrange(window, w, h);
    return window;
}

bool setWindowIcon(SDL_Window* window, const std::string& folder) {
    for (int size : kIconSizes) {
        std::string path = folder + "/tidemew_" + std::to_string(size) + ".png";
        SDL_Surface* icon = IMG_Load(path.c_str());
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
