#include "app/GameApp.h"

#include "app/DesignChoice.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "data/Embedded.h"
#include "engine/Engine.h"
#include "fishing/Index.h"

namespace tidemew {

namespace {

// Small buttons take touches in an area this wide around their pictures, in design points: 40
// points are about 45 CSS px on a 360 px phone.
constexpr float kMinimumTouchSize = 40;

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

GameApp* GameApp::sharedScene() {
    return dynamic_cast<GameApp*>(AppState::running());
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
    // The value 1 holds back only the fishing resume; animation and sound restart either way.
    if (resumeSuppressed != 1) Index::onResume();
    eng::director().startAnimation();
    eng::audio().resumeMusic();
    eng::audio().resumeAllEffects();
}

}  // namespace tidemew
