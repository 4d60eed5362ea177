/*
 * Owns the drawing handles it is given and frees the renderer before the surface or window it
 * draws into.
 */
#include "engine/sdl/SdlDevice.h"

#include <SDL_ttf.h>

namespace eng::sdl {

SdlDevice::SdlDevice(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window_(window), surface_(surface), renderer_(renderer) {}

SdlDevice::~SdlDevice() {
    fonts_.clear();
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

}  // namespace eng::sdl
