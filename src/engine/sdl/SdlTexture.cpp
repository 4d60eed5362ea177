#include "engine/sdl/SdlTexture.h"

#include "engine/sdl/SdlDevice.h"

namespace eng::sdl {

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* texture, int w, int h)
    : device_(std::move(device)), texture_(texture), width_(w), height_(h) {}

SdlTexture::~SdlTexture() {
    SDL_DestroyTexture(texture_);
}

std::shared_ptr<SdlTexture> SdlTexture::fromSurface(std::shared_ptr<SdlDevice> device,
                                                    SDL_Surface* surface) {
    if (surface == nullptr || device == nullptr) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(device->renderer(), surface);
    if (tex == nullptr) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(std::move(device), tex, surface->w, surface->h);
}

}  // namespace eng::sdl
