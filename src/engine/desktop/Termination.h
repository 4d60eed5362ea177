#pragma once
#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// SIGTERM (and SIGINT) only set a flag; the game loop sees it, runs the background handler so
// the pause time is recorded, and ends normally.
void installTerminationFlag();
bool terminationRequested();

}  // namespace eng::sdl
