// png_decode: the fishing scene's pier backdrop (720 x 1136, the folder the start-up probe uses)
// decoded by the game's own reader, against libpng decoding the same file into the same number
// of bytes (4 a pixel). Both read the file and allocate the picture's memory each time, warm.
#ifdef TIDEMEW_GAME_BENCH
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/sdl/PngReader.h"

namespace tidemew::bench {
namespace {

const std::string& pierBackdrop() {
    static const std::string path =
        std::string(TIDEMEW_BENCH_RESOURCES) + "/ipad/index_bg_hiru_1.png";
    return path;
}

void pngDecodeEngine(benchmark::State& state) {
    for (auto _ : state) {
        eng::sdl::DecodedPicture p = eng::sdl::PngReader::decode(pierBackdrop());
        if (p.surface == nullptr) {
            state.SkipWithError("the reader cannot decode the backdrop");
            return;
        }
        benchmark::DoNotOptimize(p.surface->pixels);
        SDL_FreeSurface(p.surface);
    }
    state.SetLabel("us per picture");
}

void pngDecodeBaseline(benchmark::State& state) {
    for (auto _ : state) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, pierBackdrop().c_str()) == 0) {
            state.SkipWithError("libpng cannot read the backdrop");
            return;
        }
        image.format = PNG_FORMAT_BGRA;
        // Not cleared first: the reader does not clear its memory either.
        std::unique_ptr<png_byte[]> pixels(new png_byte[PNG_IMAGE_SIZE(image)]);
        if (png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr) == 0) {
            png_image_free(&image);
            state.SkipWithError("libpng cannot decode the backdrop");
            return;
        }
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetLabel("us per picture");
}

}  // namespace

BENCHMARK(pngDecodeEngine)->Name("png_decode/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(pngDecodeBaseline)->Name("png_decode/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace tidemew::bench
#endif
