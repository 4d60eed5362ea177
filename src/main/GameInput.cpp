/*
 * Passes platform events on to the engine's director, turning touch pixels into design coordinates
 * on the way. Background and foreground events go to the engine itself and are filtered by one
 * flag, so a repeated event stops here.
 */
#include "main/GameInput.h"

#include "engine/Engine.h"

namespace tidemew {
namespace {

eng::Vec2 design(float px, float py) {
    return eng::director().pixelToDesign({px, py});
}

}  // namespace

void GameInput::touchBegan(int id, float px, float py) {
    eng::director().touchBegan(id, design(px, py));
}

void GameInput::touchMoved(int id, float px, float py) {
    eng::director().touchMoved(id, design(px, py));
}

void GameInput::touchEnded(int id, float px, float py) {
    eng::director().touchEnded(id, design(px, py));
}

void GameInput::touchCancelled(int id, float px, float py) {
    eng::director().touchCancelled(id, design(px, py));
}

void GameInput::back() {
    eng::director().keyBack();
}

void GameInput::menu() {
    eng::director().keyMenu();
}

void GameInput::background() {
    if (inBackground_) return;
    // Set before the engine is looked up, so the state is recorded even when no engine is running
    // to be told.
    inBackground_ = true;
    if (eng::Engine* engine = eng::Engine::current()) engine->enterBackground();
}

void GameInput::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (eng::Engine* engine = eng::Engine::current()) engine->enterForeground();
}

void GameInput::exposed() {
    // A redraw request that comes while no engine exists is dropped.
    if (eng::Engine::current() != nullptr) eng::director().redraw();
}

}  // namespace tidemew
