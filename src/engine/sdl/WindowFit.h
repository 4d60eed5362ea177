#pragma once

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// A rectangle in the desktop's window coordinates (what the windowing system calls a window's
// size and position).
struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The decorations the window manager draws around a window's client area.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The largest client size of exactly the aspect aspectW : aspectH (whole multiples of the
// reduced ratio, so the frame is never stretched) whose outer box fits `usable`, and no larger
// than maxW x maxH. At least one step of the ratio, however small the screen.
WindowRect fitWindow(const WindowRect& usable, const WindowBorders& borders, int aspectW,
                     int aspectH, int maxW, int maxH);

// Where a client area of w x h goes: centred in `usable` with its decorations, moved so that
// its outer box stays inside; a window larger than the area keeps its top-left corner (and so
// its title bar) on screen.
WindowRect placeWindow(const WindowRect& usable, const WindowBorders& borders, int w, int h);

// How many device pixels a window coordinate holds on a screen of this density (dots per inch),
// for window systems that size windows in device pixels: 1 up to about 168 dpi, 2 up to about
// 264, and so on; unknown densities (0 or less) count as 1.
int scaleForDensity(float dpi);

}  // namespace eng::sdl
