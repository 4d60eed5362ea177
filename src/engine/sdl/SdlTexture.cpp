#include "engine/sdl/SdlTexture.h"

#include <cstdio>

#include "engine/sdl/SdlDevice.h"

namespace eng::sdl {

namespace {

SDL_Texture* uploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (tex != nullptr) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* texture, int w, int h)
    : device_(std::move(device)), texture_(texture), width_(w), height_(h) {}

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, std::string path, int w, int h)
    : device_(std::move(device)),
      texture_(nullptr),
      path_(std::move(path)),
      width_(w),
      height_(h) {}

SdlTexture::~SdlTexture() {
    if (job_) PictureDecoder::abandon(*job_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

std::shared_ptr<SdlTexture> SdlTexture::fromSurface(std::shared_ptr<SdlDevice> device,
                                                    SDL_Surface* surface) {
    if (surface == nullptr || device == nullptr) return nullptr;
    SDL_Texture* tex = uploadSurface(device->renderer(), surface);
    if (tex == nullptr) return nullptr;
    return std::make_shared<SdlTexture>(std::move(device), tex, surface->w, surface->h);
}

std::shared_ptr<SdlTexture> SdlTexture::fromPngFile(std::shared_ptr<SdlDevice> device,
                                                    const std::string& path) {
    int w = 0, h = 0;
    if (device == nullptr || !pngPixelSize(path, w, h) || w <= 0 || h <= 0) return nullptr;
    return std::make_shared<SdlTexture>(std::move(device), path, w, h);
}

std::vector<Uint32> SdlTexture::textureFormats() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(device_->renderer(), &info) != 0) return {};
    return std::vector<Uint32>(info.texture_formats,
                               info.texture_formats + info.num_texture_formats);
}

void SdlTexture::prefetch() const {
    if (isDecoded() || job_) return;
    job_ = PictureDecoder::instance().submit(path_, textureFormats());
}

void SdlTexture::release() const {
    if (path_.empty() || texture_ == nullptr) return;
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

SDL_Texture* SdlTexture::handle() const {
    if (!isDecoded()) upload();
    return texture_;
}

void SdlTexture::upload() const {
    SDL_Surface* surface = nullptr;
    if (job_) {
        surface = PictureDecoder::take(*job_);
        job_.reset();
    } else {
        surface = PictureDecoder::decode(path_, textureFormats());
    }
    if (surface != nullptr) texture_ = uploadSurface(device_->renderer(), surface);
    SDL_FreeSurface(surface);
    failed_ = texture_ == nullptr;
    if (failed_) std::fprintf(stderr, "log: cannot decode picture %s\n", path_.c_str());
}

}  // namespace eng::sdl
