// The game's window in a page is the page's canvas. The page sizes the canvas in CSS pixels and
// hands the frame over in device pixels, so the window is opened at exactly that many pixels:
// no high-density flag (SDL would multiply by devicePixelRatio a second time) and not resizable
// (SDL would then take the canvas's CSS size times devicePixelRatio on every resize). A browser
// reports no window borders and has no window icon, so nothing waits for them.
#include <cstdio>

#include "engine/sdl/GameWindow.h"
#include "engine/web/CanvasSize.h"

namespace eng::sdl {

SDL_Window* openGameWindow(const std::string& title, int w, int h,
                           const std::string& /*iconFolder*/) {
    if (w <= 0 || h <= 0) {
        w = kFrameWidth;
        h = kFrameHeight;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_HIDDEN);
    if (window == nullptr) std::fprintf(stderr, "log: no canvas: %s\n", SDL_GetError());
    return window;
}

void showGameWindow(SDL_Window* window, int /*w*/, int /*h*/) {
    SDL_ShowWindow(window);
}

bool setWindowIcon(SDL_Window* /*window*/, const std::string& /*folder*/) {
    return false;
}

// The browser's own full screen (its F11) is the page's; the canvas keeps its frame.
void toggleFullScreen(SDL_Window* /*window*/) {}

void windowPixelSize(SDL_Window* window, int& w, int& h) {
    w = h = 0;
    if (window != nullptr) SDL_GetWindowSizeInPixels(window, &w, &h);
}

}  // namespace eng::sdl

namespace eng::web {

void resizeCanvas(SDL_Window* window, int w, int h) {
    if (window == nullptr || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(window, w, h);
}

}  // namespace eng::web
