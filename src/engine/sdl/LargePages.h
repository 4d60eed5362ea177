#pragma once

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// Has SDL take its large blocks (pictures, textures, the offscreen surface: 1 MB and more) from
// memory mapped for each of them in 2 MB pages, given back to the system when freed. Fresh
// memory costs a fault for every page first touched, and on the machines the game starts on a
// picture in 4 KB pages cost more to touch than to decode; in 2 MB pages a picture takes one or
// two faults. Smaller blocks stay with SDL's allocator. Called before the backend's first SDL
// call; again, it does nothing. Does nothing where there are no such pages (the page).
void useLargePagesForPictures();

}  // namespace eng::sdl
