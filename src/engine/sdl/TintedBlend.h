#pragma once
#include <SDL.h>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// A picture drawn unscaled over an ARGB8888 surface with a tint or an opacity below 255, with
// exactly the arithmetic of SDL's own blit for that case (per channel: the tint, the alpha
// times the opacity, the colour premultiplied by that alpha, then source plus the destination
// times its complement, each product divided by 255 and rounded down), four pixels at a time.
class TintedBlend {
  public:
    // Whether pictures in `format` (and onto `target`) are drawn by blend() below.
    static bool takes(Uint32 format, const SDL_Surface* target);
    // Draws `w` x `h` pixels of `pixels` with its top-left corner at (x, y), clipped to `clip`.
    static void blend(const void* pixels, int pitch, Uint32 format, int w, int h,
                      SDL_Surface* target, SDL_Point at, SDL_Rect clip, SDL_Color tint);
};

}  // namespace eng::sdl
