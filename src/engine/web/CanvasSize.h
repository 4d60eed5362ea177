#pragma once
#include <SDL.h>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::web {

// Gives the canvas a backing store of exactly W x H device pixels (the renderer's output follows
// at once). The page sets its CSS size.
void resizeCanvas(SDL_Window* window, int w, int h);

}  // namespace eng::web
