#pragma once
#include <SDL.h>

#include <memory>

#include "engine/sdl/BackendOnly.h"  // game code stops here
#include "engine/sdl/FontLibrary.h"

namespace eng::sdl {

// The window or offscreen surface with its renderer and fonts. Shared by the renderer and by
// every texture it made, so a texture that outlives the renderer object still frees safely.
class SdlDevice {
  public:
    SdlDevice(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer);
    ~SdlDevice();
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The offscreen surface drawn into; null for a window.
    SDL_Surface* surface() const { return surface_; }
    FontLibrary& fonts() { return fonts_; }

  private:
    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    FontLibrary fonts_;
};

}  // namespace eng::sdl
