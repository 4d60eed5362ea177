/*
 * Saves pixels through whichever PNG library the build has; both variants read rows packed at
 * width * 4 bytes and report failure as false.
 */
#include "engine/sdl/PngWriter.h"

#include <SDL.h>

#include <cstring>

#if defined(TIDEMEW_HAVE_LIBPNG)
#include <png.h>
#else
#include <SDL_image.h>
#endif

namespace eng::sdl {

#if defined(TIDEMEW_HAVE_LIBPNG)
bool PngWriter::write(const std::string& path, const uint32_t* argb, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    png_image image;
    // libpng requires the struct's opaque pointer to be null before writing starts.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_BGRA;  // ARGB8888 words are B G R A bytes in memory
    return png_image_write_to_file(&image, path.c_str(), 0, argb, width * 4, nullptr) != 0;
}
#else
bool PngWriter::write(const std::string& path, const uint32_t* argb, int width, int height) {
    // The surface borrows the caller's pixels, so SDL_FreeSurface() leaves them alone; the cast
    // only satisfies SDL's non-const parameter.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}
#endif

}  // namespace eng::sdl
