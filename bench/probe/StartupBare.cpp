// The start-up baseline: a bare SDL program that creates the same offscreen software renderer
// as the game, opens one font and presents one frame, then writes the monotonic clock (ns) of
// that moment on stdout. Launched exactly like the game's probe.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "MonotonicClock.h"

int main() {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (r == nullptr || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 24);
    if (font == nullptr) return 1;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderFlush(r);
    std::printf("%lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return 0;
}
