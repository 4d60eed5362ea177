#pragma once
#include <cstdint>
#include <string>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// Writes ARGB8888 pixels as an 8-bit RGBA PNG file (libpng on the desktop, SDL_image in the
// page).
class PngWriter {
  public:
    static bool write(const std::string& path, const uint32_t* argb, int width, int height);
};

}  // namespace eng::sdl
