#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Render.h"
#include "engine/sdl/BackendOnly.h"  // game code stops here
#include "engine/sdl/PictureDecoder.h"

namespace eng::sdl {

class SdlDevice;

// A picture uploaded to one renderer; keeps that renderer alive while it exists.
//
// A PNG file is read only as far as its header (which gives its size) until the picture is
// first needed: prefetch() has it decoded on a worker thread, handle() waits for that (or
// decodes it) and uploads it. With the software renderer the texture is made first and the
// worker decodes straight into its pixels, so the main thread neither copies the picture nor
// frees a decoded one.
class SdlTexture : public Texture {
  public:
    SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* texture, int w, int h);
    SdlTexture(std::shared_ptr<SdlDevice> device, std::string path, int w, int h);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Null when the surface cannot be uploaded; does not take the surface.
    static std::shared_ptr<SdlTexture> fromSurface(std::shared_ptr<SdlDevice> device,
                                                   SDL_Surface* surface);
    // A PNG file decoded when first needed; null when the file has no PNG header.
    static std::shared_ptr<SdlTexture> fromPngFile(std::shared_ptr<SdlDevice> device,
                                                   const std::string& path);

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Null when the picture could not be decoded or uploaded.
    SDL_Texture* handle() const;
    bool isDecoded() const { return texture_ != nullptr || failed_; }
    // Every pixel fully opaque (known for decoded pictures only).
    bool isOpaque() const { return opaque_; }
    // The rows that can show anything (known for decoded pictures only).
    ShownRows shownRows() const { return rows_; }
    void prefetch() const;
    // Decoded by a worker and waiting to be uploaded: handle() would not wait.
    bool isWaitingForUpload() const;
    // A worker is decoding it now.
    bool isBeingDecoded() const;
    // Makes the texture it will be uploaded into, when its format is known before decoding.
    void prepareUpload() const;
    // Gives back the pixels of a picture read from a file (false when it held none); it is
    // decoded again when needed.
    bool release() const;
    // The renderer's frame in which this was last drawn.
    mutable uint64_t lastDrawn = 0;
    const SdlDevice* device() const { return device_.get(); }
    // Unique to this picture for the life of the program (an address may be reused by a later
    // one): a kept frame compares draw calls by it.
    uint64_t serial() const { return serial_; }

  private:
    void upload() const;
    // Takes the texture prepareUpload() made and that a worker decoded into; false when the
    // picture was not decoded so.
    bool takeWritten(const DecodedPicture& picture) const;
    std::shared_ptr<SdlDevice> device_;
    mutable SDL_Texture* texture_;
    std::string path_;
    mutable std::shared_ptr<PictureDecoder::Job> job_;
    mutable bool failed_ = false;
    mutable bool opaque_ = false;
    mutable ShownRows rows_;
    mutable SDL_Texture* ready_ = nullptr;  // made by prepareUpload(), not yet filled
    mutable bool readyLocked_ = false;      // and its pixels handed to a decode
    int width_;
    int height_;
    uint64_t serial_;
};

}  // namespace eng::sdl
