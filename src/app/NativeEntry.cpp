#include "app/NativeEntry.h"

#include <memory>

#include "app/GameApp.h"
#include "app/StoreNotice.h"
#include "engine/Engine.h"

namespace tidemew {

namespace {

// The bridge version reported to the host's virtual machine: 1.4.
constexpr int32_t kBridgeVersion = 0x00010004;

std::unique_ptr<GameApp>& application() {
    static std::unique_ptr<GameApp> app;
    return app;
}

// A re-created rendering context: the desktop backends keep their textures and state across
// minimising, so there is nothing to reload.
void reloadRendering() {}

}  // namespace

int32_t nativeLibraryLoad(void* vm) {
    (void)vm;
    return kBridgeVersion;
}

void nativeInit(int width, int height) {
    std::unique_ptr<GameApp>& app = application();
    if (app) {
        reloadRendering();
        return;
    }
    eng::store().setNoticeHandler(showStoreNotice);
    eng::director().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    app = std::make_unique<GameApp>();
    eng::Engine::current()->setApplication(app.get());
    app->onLaunch();
    eng::commitStep();
}

void nativeGetPoint(int32_t balance) {
    AppState* state = AppState::running();
    if (state) state->getPoint(balance);
}

// The scenes go first: they keep plain pointers into the application's tables, so none may
// outlive it, even for a moment in which nothing runs.
void nativeShutdown() {
    std::unique_ptr<GameApp>& app = application();
    if (!app) return;
    eng::Engine* engine = eng::Engine::current();
    if (engine) engine->director().shutdown();
    if (engine && engine->application() == app.get()) engine->setApplication(nullptr);
    app.reset();
}

}  // namespace tidemew
