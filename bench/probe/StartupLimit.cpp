// The start-up limit: a program that does only the work the game's first fishing frame cannot do
// without, and nothing else. It loads SDL and the fonts' library, creates the same offscreen
// software renderer as the game, opens the font the game opens, decodes the scene's backdrop with
// the game's own picture reader, copies it to where the game draws it, presents that one frame
// and writes the monotonic clock (ns) of that moment on stdout. Launched exactly like the game's
// probe; the launcher names the picture and its place, taken from the game's own first frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "MonotonicClock.h"
#include "engine/sdl/PngReader.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: tidemew_startup_limit PICTURE X Y W H\n");
        return 2;
    }
    const SDL_Rect dst{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                       std::atoi(argv[5])};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (r == nullptr || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 24);
    if (font == nullptr) return 1;
    const eng::sdl::DecodedPicture picture = eng::sdl::PngReader::decode(argv[1]);
    SDL_Surface* s = picture.surface;
    if (s == nullptr) return 1;
    // The picture's pixels go into a texture of its own format with one copy, as the game's
    // upload does for the software renderer.
    SDL_Texture* tex =
        SDL_CreateTexture(r, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (tex == nullptr || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return 1;
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, s->format->format, pixels,
                      pitch);
    SDL_UnlockTexture(tex);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(tex, picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
