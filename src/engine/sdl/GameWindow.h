#pragma once
#include <SDL.h>

#include <string>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// The game's desktop window: resizable, sharp on high-density screens (the drawable is in
// device pixels), opened wholly on the screen it appears on.

// The frame the window is fitted to when no size is asked for, in window coordinates at the
// usual density (a high-density screen multiplies it).
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 960;

// Opens the window, hidden: at w x h when both are above 0, else at the largest size of the
// frame's aspect that fits the usable area of the screen under the mouse, with the icon of
// `iconFolder` (see setWindowIcon) when one is named. Null (SDL's reason on stderr) when no
// window can be opened.
SDL_Window* openGameWindow(const std::string& title, int w, int h,
                           const std::string& iconFolder = "");

// Shows the window (once its renderer exists: making one may make the window anew) and fits it,
// decorations included, wholly on its screen.
void showGameWindow(SDL_Window* window, int w, int h);

// Sets the window's icon from the largest fitting picture tidemew_N.png in `folder`; false
// (nothing changed) when there is none.
bool setWindowIcon(SDL_Window* window, const std::string& folder);

// Full screen on the window's display, or back to the window it was.
void toggleFullScreen(SDL_Window* window);

// The drawable's size in device pixels.
void windowPixelSize(SDL_Window* window, int& w, int& h);

}  // namespace eng::sdl
