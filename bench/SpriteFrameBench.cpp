// 300 moving, turning sprites: the engine (actions stepped, tree drawn through the SDL backend)
// against a bare SDL loop that draws the same textures with the same transforms by hand.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTexture.h"

namespace {

constexpr int kSprites = 300;
constexpr int kPictures = 4;
constexpr float kFrame = 1.0f / 60;
constexpr float kPi = 3.14159265358979f;

std::string pictureName(int i) {
    return "bench_" + std::to_string(i) + ".png";
}

// Where sprite i starts and how it moves: 20 points right and back every 2 s, one turn every
// (2 + i % 3) s, and every other sprite at half size.
struct Motion {
    eng::Vec2 start;
    float turnSeconds;
    float scale;
};

Motion motionOf(int i) {
    return {{float(20 + (i % 20) * 14), float(30 + (i / 20) * 28)},
            float(2 + i % 3),
            i % 2 == 0 ? 1.0f : 0.5f};
}

class Bench {
  public:
    Bench() {
        root_ =
            std::filesystem::temp_directory_path() / ("tidemew-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "iphone");
        for (int i = 0; i < kPictures; ++i) writePicture(i);
        renderer_ = eng::sdl::SdlRenderer::createOffscreen(640, 960);
        eng::EngineConfig cfg;
        cfg.storePath = (root_ / "store.sqlite3").string();
        cfg.resourceRoot = root_.string();
        cfg.render = renderer_.get();
        engine_ = std::make_unique<eng::Engine>(cfg);
        engine_->resources().setSearchPaths({"iphone"});
        engine_->director().setFrameSize(640, 960);
        engine_->director().setDesignResolution(320, 480);
        buildScene();
    }
    ~Bench() {
        engine_.reset();
        renderer_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    bool ok() const { return renderer_ != nullptr; }

    void engineFrame(bool draw) { engine_->frame(kFrame, draw); }

    void bareFrame(bool draw) {
        time_ += kFrame;
        for (int i = 0; i < kSprites; ++i) place(i);
        if (!draw) return;
        SDL_Renderer* r = renderer_->renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) drawBare(i);
        SDL_RenderFlush(r);
    }

  private:
    void writePicture(int i) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, 32 + 8 * i, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, Uint8(60 * i), 200, Uint8(255 - 60 * i), 255));
        IMG_SavePNG(s, (root_ / "iphone" / pictureName(i)).c_str());
        SDL_FreeSurface(s);
    }

    void buildScene() {
        auto scene = eng::Scene::create();
        auto* layer = scene->add(eng::Layer::create());
        for (int i = 0; i < kSprites; ++i) {
            Motion m = motionOf(i);
            auto* s = layer->add(eng::Sprite::create(pictureName(i % kPictures)));
            s->setPosition(m.start);
            s->setScale(m.scale);
            s->runAction(eng::act::repeatForever(
                eng::act::sequence({eng::act::moveBy(1, {20, 0}), eng::act::moveBy(1, {-20, 0})})));
            s->runAction(eng::act::repeatForever(eng::act::rotateBy(m.turnSeconds, 360)));
            auto tex = engine_->textures().get(pictureName(i % kPictures));
            handles_.push_back(static_cast<eng::sdl::SdlTexture*>(tex.get()));
            states_.push_back({m.start, 0, m.scale});
        }
        engine_->director().runWithScene(scene);
    }

    // The same motion the actions produce, worked out from the time.
    void place(int i) {
        Motion m = motionOf(i);
        float phase = std::fmod(float(time_), 2.0f);
        float dx = phase < 1 ? 20 * phase : 20 * (2 - phase);
        states_[size_t(i)].pos = {m.start.x + dx, m.start.y};
        states_[size_t(i)].rot = 360 * std::fmod(float(time_), m.turnSeconds) / m.turnSeconds;
    }

    void drawBare(int i) {
        const auto& st = states_[size_t(i)];
        eng::sdl::SdlTexture* tex = handles_[size_t(i)];
        float w = float(tex->width()), h = float(tex->height());
        float rad = st.rot * kPi / 180, cs = std::cos(rad), sn = std::sin(rad);
        // design -> pixels is a uniform 2 with y flipped; the anchor is the centre.
        float a = 2 * cs * st.scale, b = 2 * sn * st.scale, c = 2 * sn * st.scale,
              d = -2 * cs * st.scale;
        float tx = 2 * st.pos.x - (a * w / 2 + c * h / 2);
        float ty = 960 - 2 * st.pos.y - (b * w / 2 + d * h / 2);
        auto vx = [&](float x, float y, float u, float v) {
            return SDL_Vertex{
                {a * x + c * y + tx, b * x + d * y + ty}, {255, 255, 255, 255}, {u, v}};
        };
        const SDL_Vertex v[4] = {vx(0, 0, 0, 1), vx(w, 0, 1, 1), vx(w, h, 1, 0), vx(0, h, 0, 0)};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        // Two calls, as the backend does for turned quads on SDL's software renderer.
        SDL_RenderGeometry(renderer_->renderer(), tex->handle(), v, 4, idx, 3);
        SDL_RenderGeometry(renderer_->renderer(), tex->handle(), v, 4, idx + 3, 3);
    }

    struct State {
        eng::Vec2 pos;
        float rot;
        float scale;
    };
    std::filesystem::path root_;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
    std::unique_ptr<eng::Engine> engine_;
    std::vector<eng::sdl::SdlTexture*> handles_;
    std::vector<State> states_;
    double time_ = 0;
};

Bench* g_bench = nullptr;

void frameEngine(benchmark::State& state) {
    for (auto _ : state) g_bench->engineFrame(true);
}
void frameBaseline(benchmark::State& state) {
    for (auto _ : state) g_bench->bareFrame(true);
}
void stepEngine(benchmark::State& state) {
    for (auto _ : state) g_bench->engineFrame(false);
}
void stepBaseline(benchmark::State& state) {
    for (auto _ : state) g_bench->bareFrame(false);
}

}  // namespace

BENCHMARK(frameEngine)->Name("frame_300_sprites/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(frameBaseline)->Name("frame_300_sprites/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(stepEngine)->Name("step_300_sprites/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(stepBaseline)->Name("step_300_sprites/baseline")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    Bench bench;
    if (!bench.ok()) {
        std::fprintf(stderr, "bench: cannot create the offscreen renderer\n");
        return 1;
    }
    g_bench = &bench;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bench = nullptr;
    return 0;
}
