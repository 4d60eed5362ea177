// The start-up limit: a program that does only the work the game's first fishing frame cannot do
// without, and nothing else. It loads SDL and the fonts' library, creates the same offscreen
// software renderer as the game, opens the font the game opens, decodes the scene's backdrop with
// the game's own picture reader into its texture, draws it where the game draws it (its size
// there is its size in pixels, as the launcher checks), presents that one frame
// and writes the monotonic clock (ns) of that moment on stdout. Launched exactly like the game's
// probe; the launcher names the picture and its place, taken from the game's own first frame.
// Whatever the game does to make that work cheaper (its reader, decoding into the texture, its
// picture memory) this program does too, so the game cannot pass it by a trick of its own.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "MonotonicClock.h"
#include "engine/sdl/LargePages.h"
#include "engine/sdl/PngReader.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: tidemew_startup_limit PICTURE X Y W H\n");
        return 2;
    }
    const SDL_Rect dst{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                       std::atoi(argv[5])};
    eng::sdl::useLargePagesForPictures();  // the game's picture memory, before any SDL call
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (r == nullptr || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 24);
    if (font == nullptr) return 1;
    // The picture is decoded straight into the texture's memory, as the game does with this
    // renderer: the texture is the only copy of its pixels.
    const Uint32 format = eng::sdl::PngReader::uploadFormat(argv[1]);
    SDL_Texture* tex =
        format == SDL_PIXELFORMAT_UNKNOWN
            ? nullptr
            : SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, dst.w, dst.h);
    void* pixels = nullptr;
    int pitch = 0;
    bool opaque = false;
    if (tex == nullptr || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0 ||
        !eng::sdl::PngReader::decodeInto(argv[1], pixels, pitch, dst.w, dst.h, opaque))
        return 1;
    SDL_UnlockTexture(tex);
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, &dst);
    SDL_RenderFlush(r);
    std::printf("%lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    SDL_DestroyTexture(tex);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return 0;
}
