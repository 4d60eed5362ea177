/* The bare SDL page the web edition's first frame is measured against: SDL and SDL_image built
 * by scripts/web-deps, one canvas at the phone's frame, one backdrop drawn, nothing else. */
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <stdio.h>

static SDL_Renderer* renderer;
static SDL_Texture* backdrop;

static void frame(void) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, backdrop, NULL, NULL);
    SDL_RenderPresent(renderer);
}

int main(int argc, char** argv) {
    int w = argc > 2 ? atoi(argv[1]) : 1170, h = argc > 2 ? atoi(argv[2]) : 2080;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
    renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    backdrop = IMG_LoadTexture(renderer, "/backdrop.png");
    if (backdrop == NULL) {
        fprintf(stderr, "bare: %s\n", IMG_GetError());
        return 1;
    }
    emscripten_set_main_loop(frame, 0, 0);
    EM_ASM(window.dispatchEvent(new CustomEvent("bare:started")));
    return 0;
}
