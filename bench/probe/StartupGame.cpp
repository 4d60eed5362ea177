// A cold start of the whole game, for the start-up figure: a fresh process that opens the store
// in the folder it is given, launches the game on an offscreen 640 x 960 renderer and draws and
// presents its first frame, then writes the monotonic clock (ns) of that moment on stdout.

#include <cstdio>

#include "MonotonicClock.h"
#include "engine/sdl/SdlRenderer.h"
#include "game_World.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tidemew_startup_game STORE_DIR\n");
        return 2;
    }
    auto renderer = eng::sdl::SdlRenderer::createOffscreen(640, 960);
    if (!renderer) return 1;
    tidemew::bench::GameWorld world(argv[1], renderer.get());
    world.frame(true);
    std::printf("%lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    return 0;
}
