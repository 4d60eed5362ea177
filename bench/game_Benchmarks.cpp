// Game-level figures, each paired in the same run with a baseline that does the same work
// without the game or the engine around it:
//   game_fishing_frame    the busiest fishing scene (30 slots full, 10 fish flying in, the
//                         background and the splash animating), drawn, against a bare SDL loop
//                         issuing the very draw calls of one such frame;
//   game_startup          a fresh process launched to its first presented frame against the limit
//                         program launched the same way, which does only what that frame cannot
//                         do without (renderer, font, the backdrop decoded and drawn); median of
//                         40 launches each, and minimum;
//   game_startup_bare     the same launches of the game against a bare SDL program that creates
//                         its renderer, opens one font and presents one frame (informative);
//   game_sim_speed        simulated seconds per wall second of an 8-hour fishing run without
//                         drawing, against the engine stepping an empty scene as long;
//   game_book_peak_rss,   resident memory (read after every frame) while paging the whole fish
//   game_book_after_rss   book, and after leaving it with the book held by nothing, against the
//                         resident memory on the fishing scene before.
// Every figure names its unit in its label; figures that are not the time of one iteration carry
// their value in a "figure" counter.
#ifdef TIDEMEW_GAME_BENCH
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/SceneDump.h"
#include "engine/Store.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTexture.h"
#include "fishing/FishingRules.h"
#include "fishing/Index.h"
#include "game_World.h"
#include "items/Book.h"
#include "probe/MonotonicClock.h"
#include "ui/Screen.h"

extern char** environ;

namespace tidemew::bench {
namespace {

constexpr int64_t kClock = 1767268800;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void figure(benchmark::State& state, double value, const char* unit) {
    state.counters["figure"] = value;
    state.SetLabel(unit);
}

// --- the busiest fishing frame ---

// Draws through the SDL backend and, while asked to, keeps the SDL calls of what it drew.
class RecordingBackend : public eng::RenderBackend {
  public:
    struct Quad {
        SDL_Texture* texture;  // null for a filled rectangle
        SDL_Vertex v[4];
        bool turned;
    };
    explicit RecordingBackend(eng::sdl::SdlRenderer& inner) : inner_(inner) {}
    std::shared_ptr<eng::Texture> loadTexture(const std::string& p) override {
        return inner_.loadTexture(p);
    }
    std::shared_ptr<eng::Texture> renderText(const eng::TextRequest& r) override {
        return inner_.renderText(r);
    }
    void beginFrame() override {
        inner_.beginFrame();
        if (recording) frames.emplace_back();
    }
    void drawTexture(const eng::Texture& tex, const eng::Affine& m, float w, float h,
                     eng::Color4 c) override {
        inner_.drawTexture(tex, m, w, h, c);
        auto* sdl = dynamic_cast<const eng::sdl::SdlTexture*>(&tex);
        if (recording && sdl != nullptr) keep(sdl->handle(), m, w, h, c);
    }
    void drawRect(const eng::Affine& m, float w, float h, eng::Color4 c) override {
        inner_.drawRect(m, w, h, c);
        if (recording) keep(nullptr, m, w, h, c);
    }
    void endFrame() override { inner_.endFrame(); }
    void releaseUndrawnPictures() override { inner_.releaseUndrawnPictures(); }
    bool saveScreenshot(const std::string& p) override { return inner_.saveScreenshot(p); }
    int pixelWidth() const override { return inner_.pixelWidth(); }
    int pixelHeight() const override { return inner_.pixelHeight(); }

    // Recorded frame `i` (cyclically), drawn with SDL alone.
    void replay(size_t i) const {
        const std::vector<Quad>& quads = frames[i % frames.size()];
        SDL_Renderer* r = inner_.renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        for (const Quad& q : quads) {
            if (!q.turned) {
                copyUpright(r, q);
                continue;
            }
            SDL_RenderGeometry(r, q.texture, q.v, 4, idx, 3);
            SDL_RenderGeometry(r, q.texture, q.v, 4, idx + 3, 3);
        }
        SDL_RenderFlush(r);
    }

    bool recording = false;
    std::vector<std::vector<Quad>> frames;

    // An upright quad is what a bare SDL program draws with a plain copy (or a filled rectangle),
    // as the backend does.
    static void copyUpright(SDL_Renderer* r, const Quad& q) {
        const SDL_FPoint a = q.v[0].position, c = q.v[2].position;
        const SDL_FRect dst{std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x),
                            std::fabs(c.y - a.y)};
        const SDL_Color col = q.v[0].color;
        if (q.texture == nullptr) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(r, &dst);
            return;
        }
        // Texture coordinates say which way the picture runs across the rectangle.
        const bool mirrorX = (q.v[0].tex_coord.x > q.v[1].tex_coord.x) != (a.x > c.x);
        const bool mirrorY = (q.v[0].tex_coord.y < q.v[3].tex_coord.y) != (a.y < c.y);
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(q.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(q.texture, col.a);
        SDL_RenderCopyExF(r, q.texture, nullptr, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

  private:
    void keep(SDL_Texture* t, const eng::Affine& m, float w, float h, eng::Color4 c) {
        if (c.a == 0 || w <= 0 || h <= 0) return;
        const float u0 = 0, u1 = 1, vb = 1, vt = 0;
        const SDL_Color col{c.r, c.g, c.b, c.a};
        auto at = [&](float x, float y, float u, float v) {
            const eng::Vec2 p = m.apply({x, y});
            return SDL_Vertex{{p.x, p.y}, col, {u, v}};
        };
        if (frames.empty()) return;
        frames.back().push_back(
            {t,
             {at(0, 0, u0, vb), at(w, 0, u1, vb), at(w, h, u1, vt), at(0, h, u0, vt)},
             m.b != 0 || m.c != 0});
    }
    eng::sdl::SdlRenderer& inner_;
};

// 30 slots, 20 resting fish and 10 flying in; rebuilt (outside the timing) every second so
// there are always fish in flight. One such second is recorded for the bare loop to replay.
class BusyFishing {
  public:
    BusyFishing() : dir_(freshDir("frame")) {
        renderer_ = eng::sdl::SdlRenderer::createOffscreen(640, 960);
        backend_ = std::make_unique<RecordingBackend>(*renderer_);
        GameWorld::prepareStore(dir_, 30, 20, kClock);
        world_ = std::make_unique<GameWorld>(dir_, backend_.get(), kClock);
        world_->frames(120);
        restart();
        backend_->recording = true;
        while (!due()) engineFrame();
        backend_->recording = false;
        // The recorded scene stays alive so the pictures its draw calls name are never purged.
        recorded_ = world_->scene()->shared_from_this();
        restart();
    }
    ~BusyFishing() {
        recorded_.reset();
        world_.reset();
        backend_.reset();
        renderer_.reset();
        removeDir(dir_);
    }
    void restart() {
        world_->rebuildFishing();
        for (int i = 0; i < 10; ++i) world_->fishing()->getFishFunction(true);
        framesSince_ = 0;
    }
    bool due() const { return framesSince_ >= 60; }
    void engineFrame() {
        world_->frame(true);
        ++framesSince_;
    }
    void bareFrame() { backend_->replay(replayed_++); }
    // Draw calls per frame, on average over the recorded second.
    double quads() const {
        size_t n = 0;
        for (const auto& f : backend_->frames) n += f.size();
        return static_cast<double>(n) / static_cast<double>(backend_->frames.size());
    }

  private:
    std::string dir_;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
    std::unique_ptr<RecordingBackend> backend_;
    std::unique_ptr<GameWorld> world_;
    std::shared_ptr<eng::Node> recorded_;
    int framesSince_ = 0;
    size_t replayed_ = 0;
};

std::unique_ptr<BusyFishing> g_busy;

void fishingFrameEngine(benchmark::State& state) {
    if (!g_busy) g_busy = std::make_unique<BusyFishing>();  // the function runs more than once
    for (auto _ : state) {
        if (g_busy->due()) {
            state.PauseTiming();
            g_busy->restart();
            state.ResumeTiming();
        }
        g_busy->engineFrame();
    }
    state.counters["draw_calls"] = g_busy->quads();
    state.SetLabel("us per frame");
}

void fishingFrameBaseline(benchmark::State& state) {
    for (auto _ : state) g_busy->bareFrame();
    state.counters["draw_calls"] = g_busy->quads();
    state.SetLabel("us per frame");
}

// --- start-up: a cold process to its first presented frame ---

// Launches `argv` as a fresh process and returns the milliseconds from just before the launch
// to the moment it reports (its stdout: the monotonic clock after its first presented frame);
// negative when it fails.
double launchToFirstFrame(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const long long began = monotonicNanoseconds();
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string text;
    char buf[64];
    for (ssize_t n; rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return -1;
    return double(std::stoll(text) - began) / 1e6;
}

// Wraps the SDL backend to learn the first picture the game draws, where, and from which file:
// the backdrop the limit program draws.
class FirstPictureBackend : public eng::RenderBackend {
  public:
    explicit FirstPictureBackend(eng::sdl::SdlRenderer& inner) : inner_(inner) {}
    std::shared_ptr<eng::Texture> loadTexture(const std::string& p) override {
        auto tex = inner_.loadTexture(p);
        if (tex) paths_[tex.get()] = p;
        return tex;
    }
    std::shared_ptr<eng::Texture> renderText(const eng::TextRequest& r) override {
        return inner_.renderText(r);
    }
    void beginFrame() override { inner_.beginFrame(); }
    void drawTexture(const eng::Texture& tex, const eng::Affine& m, float w, float h,
                     eng::Color4 c) override {
        inner_.drawTexture(tex, m, w, h, c);
        if (!path.empty() || paths_.count(&tex) == 0) return;
        path = paths_[&tex];
        pixels = SDL_Rect{0, 0, tex.width(), tex.height()};
        const eng::Vec2 a = m.apply({0, 0}), b = m.apply({w, h});
        place = SDL_Rect{int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))),
                         int(std::lround(std::fabs(b.x - a.x))),
                         int(std::lround(std::fabs(b.y - a.y)))};
    }
    void drawRect(const eng::Affine& m, float w, float h, eng::Color4 c) override {
        inner_.drawRect(m, w, h, c);
    }
    void endFrame() override { inner_.endFrame(); }
    bool saveScreenshot(const std::string& p) override { return inner_.saveScreenshot(p); }
    int pixelWidth() const override { return inner_.pixelWidth(); }
    int pixelHeight() const override { return inner_.pixelHeight(); }

    std::string path;  // empty until a picture read from a file is drawn
    SDL_Rect place{};
    SDL_Rect pixels{};  // the picture's own size

  private:
    eng::sdl::SdlRenderer& inner_;
    std::map<const eng::Texture*, std::string> paths_;
};

// The limit program's arguments: the backdrop of the game's first frame on a store prepared as
// the probe's, and its place in pixels. Empty when the game drew no picture.
std::vector<std::string> limitArguments(const std::string& program) {
    const std::string dir = freshDir("firstpicture");
    GameWorld::prepareStore(dir, 25, 25, kClock);
    std::vector<std::string> args;
    {
        auto renderer = eng::sdl::SdlRenderer::createOffscreen(640, 960);
        FirstPictureBackend backend(*renderer);
        GameWorld world(dir, &backend, kClock);
        world.frame(true);
        // The limit program draws the picture at its own size, as the game does today.
        const SDL_Rect& at = backend.place;
        if (!backend.path.empty() && at.w == backend.pixels.w && at.h == backend.pixels.h) {
            const SDL_Rect& p = backend.place;
            args = {program,
                    backend.path,
                    std::to_string(p.x),
                    std::to_string(p.y),
                    std::to_string(p.w),
                    std::to_string(p.h)};
        }
    }
    removeDir(dir);
    return args;
}

struct StartupRuns {
    std::vector<double> game, limit, bare;
};

// The game, the limit program and the bare program launched in turn, the same number of times,
// so all three meet the same machine load; the first launch of each is a warm-up of the page
// cache and not counted.
constexpr int kStartupLaunches = 40;

StartupRuns& startupRuns() {
    static StartupRuns runs = [] {
        const std::string programs = TIDEMEW_BENCH_PROGRAMS;
        const std::vector<std::string> limit = limitArguments(programs + "/tidemew_startup_limit");
        const std::string dir = freshDir("startup");
        GameWorld::prepareStore(dir, 25, 25, kClock);
        const std::string game = programs + "/tidemew_startup_game";
        const std::string bare = programs + "/tidemew_startup_bare";
        StartupRuns r;
        for (int i = 0; i <= kStartupLaunches; ++i) {
            const double g = launchToFirstFrame({game, dir});
            const double l = limit.empty() ? -1 : launchToFirstFrame(limit);
            const double b = launchToFirstFrame({bare});
            if (i == 0) continue;
            if (g >= 0) r.game.push_back(g);
            if (l >= 0) r.limit.push_back(l);
            if (b >= 0) r.bare.push_back(b);
        }
        removeDir(dir);
        return r;
    }();
    return runs;
}

void startupFigure(benchmark::State& state, std::vector<double> ms) {
    for (auto _ : state) benchmark::ClobberMemory();  // measured once, in startupRuns()
    if (ms.empty()) {
        state.SkipWithError("the start-up program did not run");
        return;
    }
    std::sort(ms.begin(), ms.end());
    figure(state, ms[ms.size() / 2], "ms from launch to the first presented frame (median)");
    state.counters["min"] = ms.front();
    state.counters["runs"] = double(ms.size());
}

void startupEngine(benchmark::State& state) {
    g_busy.reset();  // one game at a time: the frame figures are done
    startupFigure(state, startupRuns().game);
}

void startupLimit(benchmark::State& state) {
    startupFigure(state, startupRuns().limit);
}

void startupBare(benchmark::State& state) {
    startupFigure(state, startupRuns().bare);
}

// --- simulated time of an 8-hour run ---

constexpr int kRunSeconds = 8 * 3600;

void simSpeedEngine(benchmark::State& state) {
    const std::string dir = freshDir("sim");
    {
        eng::Store store(dir + "/store.sqlite3", nullptr);
        store.setInt("firstHowto", 1);
        store.setInt("timerTimeNew", kRunSeconds);
        store.setInt("lastTimerSettingNew", kRunSeconds);
        store.setInt("localTimeNum", static_cast<int32_t>(kClock));
        store.setInt("localPauseTimeNum", static_cast<int32_t>(kClock));
    }
    auto renderer = eng::sdl::SdlRenderer::createOffscreen(640, 960);
    double wall = 0;
    for (auto _ : state) {
        auto world = std::make_unique<GameWorld>(dir, renderer.get(), kClock);
        const auto began = Clock::now();
        for (int s = 0; s < kRunSeconds; ++s) {
            world->frames(60);
            world->clock().advance(1);
        }
        wall = secondsSince(began);
    }
    figure(state, kRunSeconds / wall, "simulated s per wall s");
    removeDir(dir);
}

void simSpeedBaseline(benchmark::State& state) {
    const std::string dir = freshDir("simbase");
    auto renderer = eng::sdl::SdlRenderer::createOffscreen(640, 960);
    double wall = 0;
    for (auto _ : state) {
        eng::EngineConfig config;
        config.storePath = dir + "/store.sqlite3";
        config.render = renderer.get();
        eng::Engine engine(config);
        auto scene = eng::Scene::create();
        scene->addChild(eng::Layer::create());
        engine.director().runWithScene(scene);
        const auto began = Clock::now();
        for (int f = 0; f < kRunSeconds * 60; ++f) engine.frame(1.0f / 60, false);
        wall = secondsSince(began);
    }
    figure(state, kRunSeconds / wall, "simulated s per wall s");
    removeDir(dir);
}

// --- memory while paging the fish book ---

struct BookMemory {
    double before = 0, peak = 0, after = 0;
};

// Resident memory is read after every frame, so the peak is the real one; the book is held
// only by the scene graph, so leaving it frees it before "after" is read.
BookMemory pageTheBook() {
    const std::string dir = freshDir("book");
    GameWorld::prepareStore(dir, 25, 25, kClock);
    BookMemory m;
    auto renderer = eng::sdl::SdlRenderer::createOffscreen(640, 960);
    {
        GameWorld world(dir, renderer.get(), kClock);
        for (int i = 0; i < 60; ++i) world.frame(i % 6 == 0);
        m.before = m.peak = residentMegabytes();
        auto frame = [&world, &m](bool draw) {
            world.frame(draw);
            m.peak = std::max(m.peak, residentMegabytes());
        };
        int pages = 0;
        {
            auto book = Book::create();
            pages = book->pageCount();
            ui::changeScene(std::move(book), 0.3f);
        }
        for (int i = 0; i < 30; ++i) frame(true);
        for (int p = 0; p < pages; ++p) {
            if (eng::MenuItem* next = world.item("book_btn_arrow_right_off.png")) {
                world.tap(eng::itemCentreInDesign(*next));
                m.peak = std::max(m.peak, residentMegabytes());
            }
            for (int i = 0; i < 10; ++i) frame(true);
        }
        ui::changeScene(Index::create(), 0.3f);
        for (int i = 0; i < 60; ++i) frame(i % 6 == 0);  // as before the book
        m.after = residentMegabytes();
    }
    removeDir(dir);
    return m;
}

BookMemory& bookMemory() {
    static BookMemory m;
    return m;
}

void bookPeakEngine(benchmark::State& state) {
    for (auto _ : state) bookMemory() = pageTheBook();
    figure(state, bookMemory().peak, "MB resident");
}
void bookPeakBaseline(benchmark::State& state) {
    for (auto _ : state) benchmark::ClobberMemory();  // read once, below
    figure(state, bookMemory().before, "MB resident");
}
void bookAfterEngine(benchmark::State& state) {
    for (auto _ : state) benchmark::ClobberMemory();  // read once, below
    figure(state, bookMemory().after, "MB resident");
}
void bookAfterBaseline(benchmark::State& state) {
    for (auto _ : state) benchmark::ClobberMemory();  // read once, below
    figure(state, bookMemory().before, "MB resident");
}

}  // namespace

// Memory first, while the process has not yet grown through the other figures.
BENCHMARK(bookPeakEngine)->Name("game_book_peak_rss/engine")->Iterations(1);
BENCHMARK(bookPeakBaseline)->Name("game_book_peak_rss/baseline")->Iterations(1);
BENCHMARK(bookAfterEngine)->Name("game_book_after_rss/engine")->Iterations(1);
BENCHMARK(bookAfterBaseline)->Name("game_book_after_rss/baseline")->Iterations(1);
BENCHMARK(fishingFrameEngine)->Name("game_fishing_frame/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(fishingFrameBaseline)->Name("game_fishing_frame/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(startupEngine)->Name("game_startup/engine")->Iterations(1);
BENCHMARK(startupLimit)->Name("game_startup/baseline")->Iterations(1);
BENCHMARK(startupEngine)->Name("game_startup_bare/engine")->Iterations(1);
BENCHMARK(startupBare)->Name("game_startup_bare/baseline")->Iterations(1);
BENCHMARK(simSpeedEngine)->Name("game_sim_speed/engine")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(simSpeedBaseline)
    ->Name("game_sim_speed/baseline")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace tidemew::bench
#endif
