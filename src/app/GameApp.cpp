#include "app/GameApp.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/Commands.h"
#include "app/DesignChoice.h"
#include "app/ScreenFactory.h"
#include "data/Embedded.h"
#include "engine/Engine.h"
#include "fishing/Index.h"
#include "save/SaveKeys.h"

namespace tidemew {

namespace {

constexpr float kMinimumTouchSize = 40;

// Read by the inbound point entry, which may run on the host's thread.
std::atomic<GameApp*> runningApp{nullptr};

CsvTable loadEmbedded(GameApp& app, const char* name) {
    std::string_view text = data::embeddedFile(name);
    return app.loadStringFunction(std::string(text));
}

void runFirstScene() {
    auto scene = eng::Scene::create();
    scene->addChild(ScreenFactory::make(ScreenId::Index));
    eng::director().runWithScene(scene);
}

}  // namespace

GameApp::GameApp()
    : scriptTables([this](const std::string& text) { return loadStringFunction(text); }) {
    runningApp.store(this);
}

GameApp::~GameApp() {
    GameApp* self = this;
    runningApp.compare_exchange_strong(self, nullptr);
}

GameApp* GameApp::sharedScene() {
    return runningApp.load();
}

GameApp& app() {
    GameApp* running = GameApp::sharedScene();
    if (running == nullptr) {
        std::fprintf(stderr,
                     "tidemew: app() called with no application (before launch or after "
                     "shutdown)\n");
        std::abort();
    }
    return *running;
}

bool GameApp::onLaunch() {
    eng::Director& director = eng::director();
    eng::Size frame = director.frameSize();
    DesignChoice choice =
        chooseDesign(static_cast<int>(frame.width), static_cast<int>(frame.height));
    director.setDesignResolution(static_cast<float>(choice.width),
                                 static_cast<float>(choice.height));
    if (choice.contentScale != 1.0f) director.setContentScaleFactor(choice.contentScale);

    cmd::send(cmd::glScale(director.scaleX()));
    cmd::send(cmd::initAd());
    cmd::send(cmd::getPoint());

    eng::resources().setSearchPaths({choice.folder});
    // Small buttons take touches a little around their pictures: 40 points are 45 CSS pixels
    // on a 360-pixel-wide phone (the tall design's 320 points across), a finger's width.
    director.setMinimumTouchSize(kMinimumTouchSize);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    fishTable = loadEmbedded(*this, "fish.csv");
    esaTable = loadEmbedded(*this, "esa.csv");
    saoTable = loadEmbedded(*this, "sao.csv");
    specialTable = loadEmbedded(*this, "special.csv");
    setScript();
    runFirstScene();
    return true;
}

void GameApp::onBackground() {
    Index::onPause(fishingShown);
    eng::director().stopAnimation();
    eng::audio().pauseMusic();
    eng::audio().pauseAllEffects();
}

void GameApp::onForeground() {
    if (resumeSuppressed != 1) Index::onResume();
    eng::director().startAnimation();
    eng::audio().resumeMusic();
    eng::audio().resumeAllEffects();
}

void GameApp::setScript() {
    bool setB = save::scriptNumber() == 1;
    eng::log(setB ? "B环节" : "A部分");
    scriptTables.choose(setB);
}

CsvTable GameApp::loadStringFunction(const std::string& text) {
    return parseCsv(text);
}

void GameApp::getPoint(int32_t balance) {
    pointNum.store(balance, std::memory_order_relaxed);
}

}  // namespace tidemew
