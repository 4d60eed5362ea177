#pragma once
#include <SDL.h>

#include <memory>

#include "engine/Render.h"
#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

class SdlDevice;

// A picture uploaded to one renderer; keeps that renderer alive while it exists.
class SdlTexture : public Texture {
  public:
    SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* texture, int w, int h);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Null when the surface cannot be uploaded; does not take the surface.
    static std::shared_ptr<SdlTexture> fromSurface(std::shared_ptr<SdlDevice> device,
                                                   SDL_Surface* surface);

    int width() const override { return width_; }
    int height() const override { return height_; }
    SDL_Texture* handle() const { return texture_; }
    const SdlDevice* device() const { return device_.get(); }

  private:
    std::shared_ptr<SdlDevice> device_;
    SDL_Texture* texture_;
    int width_;
    int height_;
};

}  // namespace eng::sdl
