#include "engine/sdl/SdlTexture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/sdl/SdlDevice.h"

namespace eng::sdl {

namespace {

// The format a plain surface becomes a texture in: its own when the renderer takes it (copied
// as it is; SDL_CreateTextureFromSurface would turn RGB888 into ARGB8888), else the one
// SDL_CreateTextureFromSurface converts it to, the renderer's first with alpha when the surface
// has alpha, else its first without. Unknown when the surface is paletted or colour-keyed, or
// the renderer is not the software one (all left to SDL).
Uint32 conversionFormat(SDL_Renderer* renderer, SDL_Surface* s) {
    SDL_RendererInfo info;
    if (s->format->palette != nullptr || SDL_HasColorKey(s) ||
        SDL_GetRendererInfo(renderer, &info) != 0)
        return SDL_PIXELFORMAT_UNKNOWN;
    // A streaming texture is the picture's own memory only in the software renderer; the others
    // keep a second copy for it.
    if ((info.flags & SDL_RENDERER_SOFTWARE) == 0) return SDL_PIXELFORMAT_UNKNOWN;
    const Uint32* begin = info.texture_formats;
    const Uint32* end = begin + info.num_texture_formats;
    if (std::find(begin, end, s->format->format) != end) return s->format->format;
    const bool alpha = s->format->Amask != 0;
    for (const Uint32* f = begin; f != end; ++f) {
        if (!SDL_ISPIXELFORMAT_FOURCC(*f) && SDL_ISPIXELFORMAT_ALPHA(*f) == alpha) return *f;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Converts straight into the texture's own pixels: the same conversion SDL makes, without its
// temporary copy of the whole picture. Into `ready` when it was made for this surface.
SDL_Texture* convertInto(SDL_Renderer* renderer, SDL_Surface* s, Uint32 format,
                         SDL_Texture* ready) {
    Uint32 readyFormat = 0;
    int w = 0, h = 0;
    const bool fits = ready != nullptr &&
                      SDL_QueryTexture(ready, &readyFormat, nullptr, &w, &h) == 0 &&
                      readyFormat == format && w == s->w && h == s->h;
    SDL_Texture* tex =
        fits ? ready : SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (!fits && ready != nullptr) SDL_DestroyTexture(ready);
    void* pixels = nullptr;
    int pitch = 0;
    if (tex == nullptr || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        if (tex != nullptr) SDL_DestroyTexture(tex);
        return nullptr;
    }
    const int rc = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format,
                                     pixels, pitch);
    SDL_UnlockTexture(tex);
    if (rc == 0) return tex;
    SDL_DestroyTexture(tex);
    return nullptr;
}

// Takes `ready` (a texture made in advance, or null) whether it uses it or not.
SDL_Texture* uploadSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                           SDL_Texture* ready = nullptr) {
    const Uint32 format = conversionFormat(renderer, surface);
    SDL_Texture* tex = nullptr;
    if (format != SDL_PIXELFORMAT_UNKNOWN)
        tex = convertInto(renderer, surface, format, ready);
    else if (ready != nullptr)
        SDL_DestroyTexture(ready);
    if (tex == nullptr) tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (tex != nullptr) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace

namespace {

uint64_t nextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* texture, int w, int h)
    : device_(std::move(device)), texture_(texture), width_(w), height_(h), serial_(nextSerial()) {}

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, std::string path, int w, int h)
    : device_(std::move(device)),
      texture_(nullptr),
      path_(std::move(path)),
      width_(w),
      height_(h),
      serial_(nextSerial()) {}

SdlTexture::~SdlTexture() {
    if (job_) PictureDecoder::abandon(*job_);  // a decode into ready_ is over after this
    if (readyLocked_) SDL_UnlockTexture(ready_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (ready_ != nullptr) SDL_DestroyTexture(ready_);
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

void SdlTexture::prefetch() const {
    if (isDecoded() || job_) return;
    prepareUpload();
    void* pixels = nullptr;
    int pitch = 0;
    if (ready_ != nullptr && SDL_LockTexture(ready_, nullptr, &pixels, &pitch) == 0) {
        readyLocked_ = true;
        job_ = PictureDecoder::instance().submitInto(path_, pixels, pitch, width_, height_);
        return;
    }
    job_ = PictureDecoder::instance().submit(path_);
}

bool SdlTexture::isWaitingForUpload() const {
    return !isDecoded() && job_ && PictureDecoder::isDone(*job_);
}

bool SdlTexture::isBeingDecoded() const {
    return !isDecoded() && job_ && PictureDecoder::isRunning(*job_);
}

// The texture's memory is fresh: made while the picture is still being decoded, its pages are
// set up during the wait rather than after it.
void SdlTexture::prepareUpload() const {
    if (isDecoded() || ready_ != nullptr || !isSoftware(device_->renderer())) return;
    const Uint32 format = PngReader::uploadFormat(path_);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return;
    ready_ = SDL_CreateTexture(device_->renderer(), format, SDL_TEXTUREACCESS_STREAMING, width_,
                               height_);
}

bool SdlTexture::release() const {
    if (path_.empty() || texture_ == nullptr) return false;
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    return true;
}

SDL_Texture* SdlTexture::handle() const {
    if (!isDecoded()) upload();
    return texture_;
}

bool SdlTexture::takeWritten(const DecodedPicture& picture) const {
    if (!readyLocked_) return false;
    SDL_UnlockTexture(ready_);
    readyLocked_ = false;
    if (!picture.written) return false;  // decoded below, into ready_ if it fits
    texture_ = ready_;
    ready_ = nullptr;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    opaque_ = picture.opaque;
    rows_ = picture.rows;
    return true;
}

void SdlTexture::upload() const {
    DecodedPicture picture;
    if (job_) {
        picture = PictureDecoder::take(*job_);
        job_.reset();
        const bool into = readyLocked_;
        if (takeWritten(picture)) return;
        if (into) picture = PngReader::decode(path_);  // a file only the other decoder takes
    } else {
        picture = PngReader::decode(path_);
    }
    SDL_Texture* ready = ready_;
    ready_ = nullptr;
    if (picture.surface != nullptr)
        texture_ = uploadSurface(device_->renderer(), picture.surface, ready);
    else if (ready != nullptr)
        SDL_DestroyTexture(ready);
    SDL_FreeSurface(picture.surface);
    opaque_ = texture_ != nullptr && picture.opaque;
    rows_ = texture_ != nullptr ? picture.rows : ShownRows{};
    failed_ = texture_ == nullptr;
    if (failed_) std::fprintf(stderr, "log: cannot decode picture %s\n", path_.c_str());
}

}  // namespace eng::sdl
