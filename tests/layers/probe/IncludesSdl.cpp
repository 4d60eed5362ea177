// Built as game code by the layers.game_cannot_include_sdl test, which expects it not to compile.
#include <SDL.h>

int probeSdl() {
    return SDL_GetTicks() != 0 ? 1 : 0;
}
