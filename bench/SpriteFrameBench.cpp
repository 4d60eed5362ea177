// 300 moving, turning sprites: the engine (actions stepped, tree drawn through the SDL backend)
// against a bare loop that works out the same motion with the same arithmetic as the engine's
// actions (elapsed time summed in double, the sequence's legs, the time carried into the next
// round), writes it into the same sprites through their setters (which mark the transform
// stale), and draws the same textures with the same transforms by hand.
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

// One sprite of the bare loop: its node, where it is and how far its two motions have run.
struct State {
    eng::Node* node = nullptr;
    eng::Vec2 pos;
    float rot = 0;
    float scale = 1;
    double moveElapsed = 0;
    int leg = 0;
    eng::Vec2 legFrom;
    double turnElapsed = 0;
    float turnFrom = 0;
};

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
        for (int i = 0; i < kSprites; ++i) place(i, kFrame);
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
            State st;
            st.node = s;
            st.pos = st.legFrom = m.start;
            st.scale = m.scale;
            states_.push_back(st);
        }
        engine_->director().runWithScene(scene);
    }

    // What repeatForever(sequence(moveBy(1, +20), moveBy(1, -20))) and
    // repeatForever(rotateBy(turn, 360)) do each frame, written out.
    void place(int i, float dt) {
        State& st = states_[size_t(i)];
        stepMove(st, dt);
        stepTurn(st, motionOf(i).turnSeconds, dt);
        // What the actions write: the node's position and rotation (each setter compares, stores
        // and marks the cached transform stale).
        st.node->setPosition(st.pos);
        st.node->setRotation(st.rot);
    }

    static void stepMove(State& st, float dt) {
        constexpr double kEps = 1e-6;
        st.moveElapsed += dt;
        const float t = st.moveElapsed + kEps >= 2 ? 1 : float(std::min(1.0, st.moveElapsed / 2));
        const double now = double(t) * 2;
        while (st.leg < 2) {
            const float dx = st.leg == 0 ? 20.0f : -20.0f;
            const double end = st.leg + 1;
            if (t < 1 && now + kEps < end) {
                st.pos = {st.legFrom.x + dx * float(now - st.leg), st.legFrom.y};
                return;
            }
            st.pos = {st.legFrom.x + dx, st.legFrom.y};
            st.legFrom = st.pos;
            ++st.leg;
        }
        const double over = st.moveElapsed - 2;
        st.moveElapsed = 0;
        st.leg = 0;
        if (over > kEps) stepMove(st, float(over));
    }

    static void stepTurn(State& st, float turn, float dt) {
        constexpr double kEps = 1e-6;
        st.turnElapsed += dt;
        const bool done = st.turnElapsed + kEps >= turn;
        const float t = done ? 1 : float(std::min(1.0, st.turnElapsed / turn));
        st.rot = st.turnFrom + 360 * t;
        if (!done) return;
        const double over = st.turnElapsed - turn;
        st.turnElapsed = 0;
        st.turnFrom = st.rot;
        if (over > kEps) stepTurn(st, turn, float(over));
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

    std::filesystem::path root_;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
    std::unique_ptr<eng::Engine> engine_;
    std::vector<eng::sdl::SdlTexture*> handles_;
    std::vector<State> states_;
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
