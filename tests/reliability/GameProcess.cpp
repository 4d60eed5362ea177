/*
 * Runs the game on an offscreen surface and drives it one fixed time step at a time. Touches and
 * the back key go to the director and are followed by frames, so the game has reacted by the time
 * the call returns. Going to the background or coming back only tells the engine, and the caller
 * runs the frames afterwards. Once the host has been asked to exit, frames() does nothing, and a
 * test needs a new object to go on.
 */
#include "GameProcess.h"

#include "app/NativeEntry.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/SceneDump.h"
#include "engine/sdl/SdlRenderer.h"

namespace tidemew::reliability {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kTouchId = 0;

bool menuEnabled(const eng::Node& item) {
    const auto* menu = dynamic_cast<const eng::Menu*>(item.parent());
    return menu == nullptr || menu->isEnabled();
}

void collectItems(eng::Node& node, std::vector<eng::MenuItem*>& out) {
    // A hidden node ends the walk here, so visible items below it are not offered either.
    if (!node.isVisible()) return;
    auto* item = dynamic_cast<eng::MenuItem*>(&node);
    if (item != nullptr && item->isEnabled() && menuEnabled(node)) out.push_back(item);
    for (const auto& child : node.children()) collectItems(*child, out);
}

}  // namespace

GameProcess::GameProcess(const std::string& storePath, const std::string& hostStorePath,
                         int64_t clock)
    : sink_(nullptr), out_(sink_), observer_(out_), host_(out_, hostStorePath), clock_(clock) {
    renderer_ = eng::sdl::SdlRenderer::createOffscreen(640, 960);
    eng::EngineConfig config;
    config.storePath = storePath;
    config.resourceRoot = TIDEMEW_TEST_RESOURCES;
    config.render = renderer_.get();
    config.clock = &clock_;
    config.host = &host_;
    config.observer = &observer_;
    // The config holds raw pointers to the renderer, clock, host and observer. They are members
    // declared before engine_, so they are built before it and outlive it.
    engine_ = std::make_unique<eng::Engine>(config);
    nativeLibraryLoad(nullptr);
    nativeInit(640, 960);
}

GameProcess::~GameProcess() {
    // The native side shuts down while the engine still exists, the reverse of the order in the
    // constructor.
    nativeShutdown();
    engine_.reset();
}

void GameProcess::frames(int count, int drawEvery) {
    for (int i = 0; i < count && !host_.exitRequested(); ++i) {
        host_.deliverPendingAnswers();
        // Counting starts at the first frame: frames(90, 9) draws frames 0, 9 and so on to 81, ten
        // in all. Testing drawEvery first avoids a division by zero.
        const bool draw = drawEvery > 0 && i % drawEvery == 0;
        engine_->frame(kFrame, draw);
    }
}

void GameProcess::tap(eng::Vec2 at) {
    engine_->director().touchBegan(kTouchId, at);
    frames(1);
    engine_->director().touchEnded(kTouchId, at);
    frames(1);
}

void GameProcess::swipe(eng::Vec2 from, eng::Vec2 to, int moves) {
    engine_->director().touchBegan(kTouchId, from);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
        // The last move has t = 1 and lands on `to`. With 10 moves across 300 units, each step is
        // 30. Zero moves skip the loop, so nothing is divided by 0.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        engine_->director().touchMoved(kTouchId, from + (to - from) * t);
        frames(1);
    }
    engine_->director().touchEnded(kTouchId, to);
    frames(1);
}

void GameProcess::back() {
    engine_->director().keyBack();
    frames(1);
}

void GameProcess::background() {
    // A repeated call is ignored, so the engine sees the two changes strictly in turn.
    if (background_) return;
    background_ = true;
    engine_->enterBackground();
}

void GameProcess::foreground() {
    if (!background_) return;
    background_ = false;
    engine_->enterForeground();
}

eng::Store& GameProcess::store() {
    return engine_->store();
}

eng::Scene* GameProcess::runningScene() {
    return engine_->director().runningScene();
}

std::string GameProcess::screenName() {
    eng::Scene* scene = runningScene();
    if (scene == nullptr) return {};
    for (const auto& child : scene->children()) {
        if (dynamic_cast<eng::Layer*>(child.get()) != nullptr) return child->className();
    }
    return {};
}

std::vector<eng::MenuItem*> GameProcess::touchableItems() {
    // The pointers belong to the running scene's tree, so use them before running frames that may
    // replace it.
    std::vector<eng::MenuItem*> items;
    if (eng::Scene* scene = runningScene()) collectItems(*scene, items);
    return items;
}

}  // namespace tidemew::reliability
