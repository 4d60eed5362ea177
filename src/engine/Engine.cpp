#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Application.h"

namespace eng {

namespace {

Engine* g_current = nullptr;

Engine& current() {
    if (g_current == nullptr) {
        std::fprintf(stderr, "engine: used before it was created\n");
        std::abort();
    }
    return *g_current;
}

}  // namespace

// The components get their siblings here; only game code and the nodes it creates reach the
// engine through the accessors, so one engine at a time is all a process can have.
Engine::Engine(const EngineConfig& config)
    : config_(config),
      clock_(config.clock != nullptr ? config.clock : &systemClock_),
      resources_(config.observer),
      textures_(config.render, &resources_),
      audio_(config.audio, &resources_, config.observer),
      director_(&textures_, config.observer) {
    if (g_current != nullptr) {
        std::fprintf(stderr, "engine: a second engine in one process is not supported\n");
        std::abort();
    }
    g_current = this;  // the store may log while it opens
    resources_.setRoot(config.resourceRoot);
    store_ = std::make_unique<Store>(config.storePath, config.observer);
    director_.setStepEnd([this] { store_->commit(); });
}

Engine::~Engine() {
    // Scenes go first, while the store, textures and accessors they may touch still exist.
    director_.shutdown();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() {
    return g_current;
}

void Engine::frame(float dt, bool draw) {
    if (director_.isAnimating()) director_.stepFrame(dt);
    store_->commit();
    sinceDrawn_ += dt;
    if (draw) drawIfChanged();
    if (config_.audio != nullptr) config_.audio->afterFrame();
}

void Engine::drawIfChanged() {
    if (!director_.pictureChanged(sinceDrawn_)) {
        ++frames_.skipped;
        return;
    }
    if (config_.render != nullptr && config_.drawFrames) director_.drawFrame(*config_.render);
    // After the drawing: sizes it settled belong to changes this frame already shows.
    director_.pictureShown();
    sinceDrawn_ = 0;
    ++frames_.drawn;
}

double Engine::secondsUntilDue() const {
    if (director_.pictureChanged(sinceDrawn_)) return 0;
    double due = director_.secondsUntilDue();
    if (director_.slowChangePending()) {
        due = std::min(due, std::max(0.0, 1.0 / Director::kSlowChangesPerSecond - sinceDrawn_));
    }
    return due;
}

void Engine::enterBackground() {
    if (app_ != nullptr) app_->onBackground();
    store_->checkpoint();
}

void Engine::enterForeground() {
    director_.redraw();  // what the window or page showed meanwhile is not known
    if (app_ != nullptr) app_->onForeground();
    store_->commit();
}

Director& director() {
    return current().director();
}
Store& store() {
    return current().store();
}
Audio& audio() {
    return current().audio();
}
Resources& resources() {
    return current().resources();
}
TextureCache& textures() {
    return current().textures();
}
const Clock& clock() {
    return current().clock();
}

void log(const std::string& text) {
    Observer* obs = g_current != nullptr ? g_current->observer() : nullptr;
    if (obs != nullptr) obs->onLog(text);
}

void commitStep() {
    if (g_current != nullptr) g_current->store().commit();
}

void messageBox(const std::string& text, const std::string& title) {
    HostInterface* host = g_current != nullptr ? g_current->host() : nullptr;
    if (host != nullptr) host->messageBox(text, title);
}

}  // namespace eng
