// The pack's own PNG reader on arbitrary files: no crash, no allocation a file of that size could
// never fill, and whenever it decodes a file that libpng decodes too, the same pixels (and
// "opaque" only when every alpha is 255), and the same pixels again when it decodes straight
// into a texture's memory.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/sdl/PngReader.h"

namespace {

const std::string& scratchPath() {
    static const std::string path = [] {
        std::string p = "/tmp/tidemew-png-fuzz-" + std::to_string(getpid()) + ".png";
        std::atexit([] { std::remove(scratchPath().c_str()); });
        return p;
    }();
    return path;
}

bool writeScratch(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(scratchPath().c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

std::vector<uint32_t> argbOf(SDL_Surface* s) {
    std::vector<uint32_t> out(size_t(s->w) * size_t(s->h), 0);
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                      out.data(), s->w * 4);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeScratch(data, size)) return 0;
    eng::sdl::DecodedPicture own = eng::sdl::PngReader::decodeOwn(scratchPath());
    if (own.surface == nullptr) return 0;
    const std::vector<uint32_t> mine = argbOf(own.surface);
    bool opaque = true;
    for (uint32_t p : mine) opaque = opaque && (p >> 24) == 255;
    fuzzCheck(!own.opaque || opaque, "a picture with a transparent pixel marked opaque");
    SDL_Surface* other = eng::sdl::PngReader::decodeOther(scratchPath());
    if (other != nullptr) {
        fuzzCheck(other->w == own.surface->w && other->h == own.surface->h,
                  "a size other than libpng's");
        fuzzCheck(argbOf(other) == mine, "pixels other than libpng's");
        SDL_FreeSurface(other);
    }
    // Straight into a texture's memory: the same pixels and the same "opaque".
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormat(0, own.surface->w, own.surface->h, 32,
                                                       own.surface->format->format);
    bool intoOpaque = false;
    if (into != nullptr) {
        fuzzCheck(eng::sdl::PngReader::decodeInto(scratchPath(), into->pixels, into->pitch, into->w,
                                                  into->h, intoOpaque),
                  "a picture decoded but not decoded into memory");
        fuzzCheck(argbOf(into) == mine && intoOpaque == own.opaque,
                  "pixels decoded into memory other than the reader's own");
        SDL_FreeSurface(into);
    }
    SDL_FreeSurface(own.surface);
    return 0;
}
