// tidemew in a browser page: the same game and host logic as the window program, with the page
// standing in for the window (web/tidemew-page.js loads it, chooses the resource folder and keeps
// the saves on IndexedDB under /data).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DesignChoice.h"
#include "app/NativeEntry.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/web/BrowserFrameLoop.h"
#include "engine/web/CanvasSize.h"
#include "engine/web/Page.h"
#include "host/CommandHost.h"
#include "host/HostStore.h"
#include "host/HostTexts.h"
#include "main/GameInput.h"
#include "main/web/FrameChoice.h"
#include "main/web/WebSide.h"
#include "save/SaveKeys.h"
#include "util/JsonText.h"

namespace {

constexpr double kNotificationPollMs = 1000.0;
constexpr const char* kStorePath = "/data/store.sqlite3";
constexpr const char* kHostStorePath = "/data/host.sqlite3";
// Left by the page when it asks for a language (see applyLanguageRequest).
constexpr const char* kLanguageRequest = "/data/language-request";
constexpr const char* kResourceRoot = "/res";
// The dialog the program waits an answer from (the page's host dialogs use 0).
constexpr int kExitQuestion = 1;

// Turns the page's events into the game's touches, keys and lifecycle handlers.
class PageInput : public tidemew::GameInput {
  public:
    // A page is not closed by the game; leaving it is "hidden" first, which has run background.
    void quit() override {}
    // Full screen is the browser's own (its F11). The canvas is not resizable: the page chooses
    // each new frame and hands it over through tidemew_web_reframe.
    void toggleFullScreen() override {}
    void resized(int /*pixelW*/, int /*pixelH*/) override {}
};

// The host's store is opened after the first frame (it is a good part of what main() would
// otherwise do before it): until then the game's message boxes and host commands wait here, in
// order, and are handed to the host as it opens. Its answers reach the game at a frame, as ever.
class WaitingHost : public eng::HostInterface {
  public:
    void messageBox(const std::string& text, const std::string& title) override {
        if (open_ != nullptr) return open_->messageBox(text, title);
        waiting_.emplace_back(text, title);
    }
    void opened(eng::HostInterface& host) {
        open_ = &host;
        std::vector<std::pair<std::string, std::string>> due;
        due.swap(waiting_);
        for (const auto& [text, title] : due) host.messageBox(text, title);
    }

  private:
    eng::HostInterface* open_ = nullptr;
    std::vector<std::pair<std::string, std::string>> waiting_;
};

// Everything the page's game keeps for its whole life (main returns into the browser's loop).
struct PageGame {
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::sdl::MixerAudio> audio;
    PageInput input;
    std::unique_ptr<tidemew::web::WebSide> side;
    std::unique_ptr<tidemew::host::HostStore> hostStore;
    std::unique_ptr<tidemew::host::CommandHost> host;
    WaitingHost waitingHost;
    bool hostComing = false;  // its opening is asked for
    eng::EngineConfig config;
    std::unique_ptr<eng::Engine> engine;
    int frameWidth = 0;
    int frameHeight = 0;
    eng::web::BrowserFrameLoop frames;
    double lastPollMs = 0;
    bool ended = false;
};

PageGame* game = nullptr;

void openHost() {
    if (game->host) return;
    game->hostStore = std::make_unique<tidemew::host::HostStore>(kHostStorePath);
    tidemew::host::CommandHostConfig hostConfig;
    hostConfig.picturesDir = "/photos";
    // Between two launches (a new design) there is no game store to ask: the default then.
    hostConfig.language = [] {
        return eng::Engine::current() ? tidemew::save::languageCode() : std::string("ja");
    };
    game->host =
        std::make_unique<tidemew::host::CommandHost>(*game->hostStore, *game->side, hostConfig);
    game->waitingHost.opened(*game->host);
}

// Once the first frame is on the screen (a task of its own, after the browser has shown it).
void openHostSoon(void* /*unused*/) {
    if (game == nullptr || game->ended) return;
    openHost();
    game->frames.wake();  // a resting loop delivers the answers the host now owes
}

void askToLeave() {
    if (tidemew::save::languageCode() == "en") {
        eng::web::showDialog(kExitQuestion, "", "Quit Tidemew?", {"Yes", "No"});
        return;
    }
    eng::web::showDialog(kExitQuestion, "", "要退出Tidemew吗？", {"是", "否"});
}

// The game ends in the page: the background handler has written its state, the saves are
// copied, and the page shows that the game has ended.
void endGame() {
    openHost();  // what the game says as it ends reaches the host's store
    game->ended = true;
    game->frames.stop();
    tidemew::nativeShutdown();
    game->engine->store().checkpoint();
    eng::web::syncStorageNow();
    eng::web::leaveGame();
}

bool frame(float dt) {
    if (game->ended) return false;
    game->side->deliverPendingAnswers();
    eng::sdl::pumpEvents(game->input);
    game->engine->frame(dt, !game->input.inBackground());
    if (!game->host && !game->hostComing) {
        game->hostComing = true;
        emscripten_async_call(openHostSoon, nullptr, 0);
    }
    double now = emscripten_get_now();
    // A hidden page hands the due notifications to the service worker instead.
    if (game->host && !game->input.inBackground() &&
        now - game->lastPollMs >= kNotificationPollMs) {
        game->host->pollNotifications();
        game->lastPollMs = now;
    }
    eng::web::syncStorageIfChanged();
    return true;
}

// Lifecycle events go through the same event pump as the window's, so touches still down are
// cancelled first; they are handled at once because a hidden page runs no more frames.
void lifecycle(Uint32 type) {
    if (game == nullptr || game->ended) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
    eng::sdl::pumpEvents(game->input);
}

// A language the page asked for, in a file it leaves beside the saves: "en" or "ja" from its
// menu, or "first-en" when a browser that prefers no Chinese opens the game for the first time
// (taken only while the save has never run the game nor chosen a language). Written to the store
// as the settings switch would, then the file is removed, so a later choice stays.
void applyLanguageRequest() {
    std::string request;
    {
        std::ifstream in(kLanguageRequest);
        if (!(in >> request)) return;
    }
    std::remove(kLanguageRequest);
    const bool fresh = tidemew::save::firstHowto() == 0 &&
                       tidemew::save::getText(tidemew::save::key::languageStr()).empty();
    if (request == "first-en" && fresh) request = "en";
    if (!tidemew::save::setLanguageCode(request)) return;
    eng::store().flush();
}

void launch(int width, int height) {
    eng::web::resizeCanvas(game->renderer->window(), width, height);
    game->frameWidth = width;
    game->frameHeight = height;
    game->engine = std::make_unique<eng::Engine>(game->config);
    applyLanguageRequest();
    tidemew::nativeLibraryLoad(nullptr);
    tidemew::nativeInit(width, height);
}

bool start(int width, int height) {
    game = new PageGame();
    game->renderer = eng::sdl::SdlRenderer::createWindow("Tidemew", width, height);
    if (!game->renderer) return false;
    game->audio = std::make_unique<eng::sdl::MixerAudio>();
    game->side = std::make_unique<tidemew::web::WebSide>(
        [](int32_t balance) { tidemew::nativeGetPoint(balance); }, askToLeave, endGame);
    eng::EngineConfig& config = game->config;
    config.storePath = kStorePath;
    config.resourceRoot = kResourceRoot;
    config.render = game->renderer.get();
    config.audio = game->audio.get();
    config.host = &game->waitingHost;
    launch(width, height);
    return true;
}

// A new frame with the same design and picture folder only scales the running scene. Another
// design is a new launch on the new frame, as a phone's system relaunches an app whose screen
// changed: the background handler writes the pause and the store is checkpointed first, so the
// saves come through whole, and the game opens on its first screen.
void reframe(int width, int height) {
    if (width == game->frameWidth && height == game->frameHeight) return;
    tidemew::DesignChoice was = tidemew::chooseDesign(game->frameWidth, game->frameHeight);
    tidemew::DesignChoice now = tidemew::chooseDesign(width, height);
    bool sameDesign =
        was.width == now.width && was.height == now.height && std::string(was.folder) == now.folder;
    if (sameDesign) {
        eng::web::resizeCanvas(game->renderer->window(), width, height);
        game->engine->director().setFrameSize(static_cast<float>(width),
                                              static_cast<float>(height));
        game->frameWidth = width;
        game->frameHeight = height;
        return;
    }
    openHost();  // the pause the background handler writes reaches the host's store
    // Through the event pump, so that touches still down are cancelled first.
    bool hidden = game->input.inBackground();
    lifecycle(SDL_APP_WILLENTERBACKGROUND);
    tidemew::nativeShutdown();
    game->engine.reset();
    game->input = PageInput();
    launch(width, height);
    if (hidden) lifecycle(SDL_APP_WILLENTERBACKGROUND);
    eng::web::syncStorageNow();
}

}  // namespace

extern "C" {

// The resource folder the game's own rule picks for a canvas of W x H pixels, asked by the page
// before it fetches the one package the game will use.
EMSCRIPTEN_KEEPALIVE const char* tidemew_web_folder(int width, int height) {
    return tidemew::chooseDesign(width, height).folder;
}

// The frame for a usable area of W x H device pixels (see FrameChoice.h), as width * 65536 +
// height.
EMSCRIPTEN_KEEPALIVE int tidemew_web_frame(int width, int height) {
    tidemew::web::Frame f = tidemew::web::chooseFrame(width, height);
    return f.width * 65536 + f.height;
}

// The page chose a new frame (a rotation, a resize): the game follows.
EMSCRIPTEN_KEEPALIVE void tidemew_web_reframe(int width, int height) {
    if (game == nullptr || game->ended || width <= 0 || height <= 0) return;
    game->frames.wake();
    reframe(width, height);
}

// The notifications pending in the host's store, as a JSON array of {"text", "due"} (calendar
// seconds), handed to the service worker while the page is hidden.
EMSCRIPTEN_KEEPALIVE const char* tidemew_web_pending_notifications() {
    static std::string json;
    json = "[";
    if (game != nullptr) {
        openHost();
        for (const auto& n : game->hostStore->notifications()) {
            if (json.size() > 1) json += ',';
            // Worded as the page would show it while the game runs.
            const std::string shown =
                tidemew::host::text::shownNotification(tidemew::save::languageCode(), n.text);
            json += "{\"text\":" + tidemew::util::jsonString(shown) +
                    ",\"due\":" + std::to_string(n.due) + "}";
        }
    }
    json += "]";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void tidemew_web_hidden() {
    // The background handler's commands (the timers' notifications) are in the host's store
    // before the saves are copied.
    if (game != nullptr && !game->ended) openHost();
    lifecycle(SDL_APP_WILLENTERBACKGROUND);
    if (game != nullptr && !game->ended) game->engine->store().checkpoint();
    eng::web::syncStorageNow();
}

EMSCRIPTEN_KEEPALIVE void tidemew_web_shown() {
    if (game != nullptr) game->frames.wake();
    lifecycle(SDL_APP_DIDENTERFOREGROUND);
}

// The browser's back gesture or button, seen by the page as a step back in its history.
EMSCRIPTEN_KEEPALIVE void tidemew_web_back() {
    if (game == nullptr || game->ended || game->input.inBackground()) return;
    game->frames.wake();
    game->input.back();
}

// The player's language code ("en" or "ja") for the page's own texts, and remembered so that a
// later visit fetches the first screen's pictures with words in that language; "" while no game
// store is open (the page then keeps to the choice it remembers).
EMSCRIPTEN_KEEPALIVE const char* tidemew_web_language() {
    static std::string code;
    code = eng::Engine::current() ? tidemew::save::languageCode() : std::string();
    return code.c_str();
}

EMSCRIPTEN_KEEPALIVE void tidemew_web_dialog_answer(int id, int button) {
    if (game == nullptr || game->ended || id != kExitQuestion) return;
    // "No" goes on playing where the player was; "yes" leaves as the host's "ExitAd" does.
    if (button != 0) return;
    game->input.background();
    endGame();
}

}  // extern "C"

// Arguments: the canvas's width and height in device pixels.
int main(int argc, char** argv) {
    int width = argc > 2 ? std::atoi(argv[1]) : 640;
    int height = argc > 2 ? std::atoi(argv[2]) : 960;
    if (width <= 0 || height <= 0 || !start(width, height)) {
        std::fprintf(stderr, "tidemew: the page cannot draw (%dx%d)\n", width, height);
        return 1;
    }
    game->lastPollMs = emscripten_get_now();
    // Owed host answers are delivered at the next frame, so they keep the frames coming.
    game->frames.setUntilDue([] {
        if (game->ended || game->side->answersPending()) return 0.0;
        return game->engine->secondsUntilDue();
    });
    game->frames.run(frame);
    return 0;
}
