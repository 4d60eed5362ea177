// Writes the samples the game loops for a tune: the file decoded by this build's SDL_mixer and
// trimmed the way the mixer backend trims it, as raw 16-bit samples of the device's format.
//
//     loop_pcm IN.mp3 OUT.raw    prints "RATE CHANNELS FRAMES"
//
// SDL's dummy audio driver stands in for a sound card on a build machine; built with Emscripten it
// runs under node, where a stand-in audio context (tests/web/lib/node_audio.js) serves the
// browser's driver.
#include <SDL.h>
#include <stdlib.h>

#include <cstdio>

#include "engine/sdl/MixerAudio.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: loop_pcm IN.mp3 OUT.raw\n");
        return 2;
    }
#ifndef __EMSCRIPTEN__
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#endif
    eng::sdl::MixerAudio audio;
    if (!audio.isActive()) return 1;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS) {
        std::fprintf(stderr, "loop_pcm: the device is not 16-bit\n");
        return 1;
    }
    const auto& pcm = audio.loopSamples(argv[1]);
    if (pcm.empty()) return 1;
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(pcm.data(), 1, pcm.size(), out) != pcm.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "loop_pcm: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%d %d %zu\n", rate, channels, pcm.size() / (2 * std::size_t(channels)));
    return 0;
}
