// Only built into the game benchmark program; the engine benchmark's glob sees an empty file.
#ifdef TIDEMEW_GAME_BENCH
#include "game_World.h"

#include <unistd.h>

#include <filesystem>

#include "app/NativeEntry.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/SceneDump.h"
#include "engine/Store.h"
#include "fishing/Index.h"

namespace tidemew::bench {

namespace fs = std::filesystem;

// The engine is given raw pointers to clock_, host_ and observer_, so those members must outlive
// it. The renderer is only borrowed; the caller keeps it alive until the world is gone.
GameWorld::GameWorld(const std::string& dir, eng::RenderBackend* render, int64_t clock)
    : sink_(nullptr),
      out_(sink_),
      observer_(out_),
      host_(out_, dir + "/host.sqlite3"),
      clock_(clock) {
    eng::EngineConfig config;
    config.storePath = dir + "/store.sqlite3";
    config.resourceRoot = TIDEMEW_BENCH_RESOURCES;
    config.render = render;
    config.clock = &clock_;
    config.host = &host_;
    config.observer = &observer_;
    engine_ = std::make_unique<eng::Engine>(config);
    nativeLibraryLoad(nullptr);
    nativeInit(640, 960);
}

// nativeShutdown() runs while the engine still exists, and the engine goes before the members
// whose addresses it was given.
GameWorld::~GameWorld() {
    nativeShutdown();
    engine_.reset();
}

// Steps a fixed 1/60 s but leaves clock_ alone: a caller that needs the clock to keep pace
// advances it by 1 after 60 frames, as simSpeedEngine does.
void GameWorld::frame(bool draw) {
    host_.deliverPendingAnswers();
    engine_->frame(1.0f / 60, draw);
}

void GameWorld::frames(int count) {
    for (int i = 0; i < count; ++i) frame(false);
}

void GameWorld::tap(eng::Vec2 at) {
    engine_->director().touchBegan(0, at);
    // Press and release fall in separate frames, so one tap moves the scene on by 2/60 s.
    frame(false);
    engine_->director().touchEnded(0, at);
    frame(false);
}

eng::Scene* GameWorld::scene() {
    return engine_->director().runningScene();
}

eng::MenuItem* GameWorld::item(const std::string& picture) {
    if (scene() == nullptr) return nullptr;
    auto items = eng::findItemsByPicture(*scene(), picture);
    return items.empty() ? nullptr : items.front();
}

eng::Store& GameWorld::store() {
    return engine_->store();
}

// Looks only at the scene's direct children, which is where rebuildFishing() puts the Index; null
// when there is none.
Index* GameWorld::fishing() {
    if (scene() == nullptr) return nullptr;
    for (const auto& child : scene()->children()) {
        if (auto* index = dynamic_cast<Index*>(child.get())) return index;
    }
    return nullptr;
}

void GameWorld::rebuildFishing() {
    auto next = eng::Scene::create();
    next->addChild(Index::create());
    engine_->director().replaceScene(std::move(next));
    frame(false);
}

// Call before a GameWorld opens the same directory. Slots 3 with filled 2 gives "0=1+1=2+0=0".
void GameWorld::prepareStore(const std::string& dir, int32_t slots, int32_t filled, int64_t clock) {
    eng::Store store(dir + "/store.sqlite3", nullptr);
    store.setInt("firstHowto", 1);
    store.setInt("localTimeNum", static_cast<int32_t>(clock));
    std::string text;
    for (int i = 0; i < slots; ++i) {
        if (i > 0) text += "+";
        text += i < filled ? std::to_string(i % 9) + "=" + std::to_string(i + 1) : "0=0";
    }
    // 30 slots set rows 4 to 8; 25 or fewer set none.
    for (int row = 4; row < 4 + slots - 25; ++row) {  // drinks: one more slot each
        store.setInt("select_special_" + std::to_string(row), 1);
    }
    store.setText("fishInfoStr", text);
    store.flush();
}

// The same tag in one process names the same directory, so a second call wipes the first one's
// files.
std::string freshDir(const std::string& tag) {
    fs::path p =
        fs::temp_directory_path() / ("tidemew-gamebench-" + tag + "-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p, ec);
    return p.string();
}

void removeDir(const std::string& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace tidemew::bench
#endif
