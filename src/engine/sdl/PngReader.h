#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// The rows of a picture that can show anything: every pixel above `top` and from `bottom` on is
// fully transparent, so drawing them changes nothing. The whole picture when not known.
//
// `blocks`, when known, tells the same for blocks of kShownBlock x kShownBlock pixels: bit x of
// (*blocks)[y] is set when the block at column kShownBlock * x, row kShownBlock * y has a pixel
// that is not fully transparent. Known for pictures with transparency up to 64 blocks wide.
struct ShownRows {
    static constexpr uint32_t kShownBlock = 32;
    uint32_t top = 0;
    uint32_t bottom = UINT32_MAX;
    std::shared_ptr<const std::vector<uint64_t>> blocks;
};

// A decoded picture: the surface (owned by the receiver; null when the file could not be
// decoded), whether every one of its pixels is fully opaque, and its shown rows.
struct DecodedPicture {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
    ShownRows rows;
    bool written = false;  // decoded into memory the caller gave instead of a surface
};

// Decodes the PNG files the pack is made of (8-bit RGB and RGBA, not interlaced, no palette or
// transparency chunk) with a whole-buffer inflate, several times faster than zlib's streaming
// one on these pictures. The pixels come out in the format the software renderer's textures
// take them in (RGBA bytes as ABGR8888, RGB as RGB888), exactly as SDL_image would give them.
// Any other file is left to libpng (on the desktop) or SDL_image (in the page).
class PngReader {
  public:
    // The picture at `path`, decoded by this reader or, for a file it does not take, by
    // decodeOther() (then never marked opaque).
    static DecodedPicture decode(const std::string& path);
    // The texture format the picture at `path` will be uploaded in, from its header: ABGR8888
    // for 8-bit RGBA, RGB888 for 8-bit RGB; unknown for any other file.
    static Uint32 uploadFormat(const std::string& path);
    // Null surface when the file is not one this reader takes or is damaged.
    static DecodedPicture decodeOwn(const std::string& path);
    // Decodes a file this reader takes straight into `pixels`: `height` rows `pitch` bytes
    // apart, in the format uploadFormat() names, as decodeOwn() would give them. False when the
    // file is not one this reader takes, is damaged or is not `width` x `height`; the pixels are
    // then left undefined. `rows`, when given, receives the shown rows.
    static bool decodeInto(const std::string& path, void* pixels, int pitch, int width, int height,
                           bool& opaque, ShownRows* rows = nullptr);
    // Any picture file the platform's library decodes; null when it cannot.
    static SDL_Surface* decodeOther(const std::string& path);
};

}  // namespace eng::sdl
