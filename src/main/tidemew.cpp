// tidemew: the game in a window, with the desktop host standing in for the phone's host app.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/NativeEntry.h"
#include "app/StoreNotice.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SleepingFrameLoop.h"
#include "engine/desktop/MessageBox.h"
#include "engine/desktop/Termination.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "host/CommandHost.h"
#include "host/HostReport.h"
#include "host/HostStore.h"
#include "host/ImportJournal.h"
#include "host/desktop/DesktopSide.h"
#include "main/GameInput.h"
#include "main/install/PackFolder.h"
#include "main/window/WindowOptions.h"
#include "save/SaveKeys.h"
#include "transfer/SaveCommands.h"
#include "ui/HostDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a debugger stop) is stepped as this much, so actions and
// timers do not leap.
constexpr double kLongestStep = 0.25;
constexpr auto kNotificationPoll = std::chrono::seconds(1);
// The longest the loop waits with no frame due, so SIGTERM, the host's notifications and its
// answers from another thread are seen in time.
constexpr double kLongestWait = 0.25;
constexpr auto kFrameReport = std::chrono::seconds(1);

// The quit question on "ExitAd".
const char* const kQuitQuestion = "要退出Tidemew吗？";

// Turns window events into the game's touches, keys, lifecycle handlers and window changes.
class WindowInput : public tidemew::GameInput {
  public:
    explicit WindowInput(eng::sdl::SdlRenderer& renderer) : renderer_(renderer) {}
    // Closing the window: the background handler runs first so the pause time is recorded.
    void quit() override {
        background();
        quit_ = true;
    }
    void toggleFullScreen() override { eng::sdl::toggleFullScreen(renderer_.window()); }
    // The frame is scaled to fit the new size; the design resolution stays the one chosen at
    // start.
    void resized(int pixelW, int pixelH) override {
        if (pixelW <= 0 || pixelH <= 0) return;
        eng::director().setFrameSize(static_cast<float>(pixelW), static_cast<float>(pixelH));
        drawInsideFrame();
    }
    // The design area's pixels: what lies beyond it is letterbox, kept black.
    void drawInsideFrame() {
        const eng::Director& d = eng::director();
        eng::Affine m = d.designToPixels();
        eng::Vec2 topLeft = m.apply({0, d.designSize().height});
        eng::Vec2 bottomRight = m.apply({d.designSize().width, 0});
        int x = static_cast<int>(std::lround(topLeft.x));
        int y = static_cast<int>(std::lround(topLeft.y));
        renderer_.setDrawArea(x, y, static_cast<int>(std::lround(bottomRight.x)) - x,
                              static_cast<int>(std::lround(bottomRight.y)) - y);
    }
    // The host ended the program ("ExitAd"); it has already run the background handler.
    void hostQuit() { quit_ = true; }
    bool quitting() const { return quit_; }

  private:
    eng::sdl::SdlRenderer& renderer_;
    std::atomic<bool> quit_{false};
};

using tidemew::window::WindowOptions;

std::string hostStorePath(const WindowOptions& o) {
    return tidemew::host::hostStorePathFor(o.storePath, o.hostStorePath);
}

int report(const WindowOptions& o) {
    tidemew::host::HostStore store(hostStorePath(o));
    tidemew::host::report(store, std::cout);
    return 0;
}

// With --frame-stats: once a second, how many frames were drawn and skipped in that second.
class FrameReport {
  public:
    explicit FrameReport(bool on) : on_(on), since_(Clock::now()) {}
    void after(const eng::FrameCounts& counts, Clock::time_point now) {
        if (!on_ || now - since_ < kFrameReport) return;
        std::cout << "frames: drawn=" << counts.drawn - last_.drawn
                  << " skipped=" << counts.skipped - last_.skipped << std::endl;
        last_ = counts;
        since_ = now;
    }

  private:
    bool on_;
    Clock::time_point since_;
    eng::FrameCounts last_;
};

// Runs frames until the window closes, SIGTERM arrives or the host ends the program. A frame is
// drawn only when the picture can differ; between frames the loop sleeps until the next action,
// callback or input (at most the director's interval apart while something moves).
void loop(eng::Engine& engine, tidemew::host::CommandHost& host, tidemew::host::DesktopSide& side,
          WindowInput& input, bool frameStats) {
    Clock::time_point lastPoll = Clock::now();
    FrameReport report(frameStats);
    eng::SleepingFrameLoop frames(
        [&engine] { return engine.director().animationInterval(); }, kLongestStep,
        [&engine] { return std::min(engine.secondsUntilDue(), kLongestWait); },
        eng::sdl::waitForEvent);
    frames.run([&](float dt) {
        eng::sdl::pumpEvents(input);
        if (eng::sdl::terminationRequested()) input.quit();
        if (input.quitting()) return false;
        side.poll();
        engine.frame(dt, !input.inBackground());
        Clock::time_point now = Clock::now();
        if (now - lastPoll >= kNotificationPoll) {
            host.pollNotifications();
            lastPoll = now;
        }
        report.after(engine.frameCounts(), now);
        return true;
    });
}

// The quit question in the player's language.
std::string quitQuestion() {
    return tidemew::save::languageCode() == "en" ? "Quit Tidemew?" : kQuitQuestion;
}

// The player's language for the host's texts and the dialogs' buttons: the game's store once it
// is open; before, the one asked for on the command line (else the default).
std::string playerLanguage(const WindowOptions& o) {
    if (eng::Engine::current()) return tidemew::save::languageCode();
    return o.language.empty() ? "ja" : o.language;
}

int alreadyRunning() {
    // No save is open yet to tell the player's language: both are said, as the web page does.
    const std::string text =
        std::string(tidemew::kAlreadyRunningText) + "\nTidemew is already running.";
    std::cerr << "tidemew: " << text << std::endl;
    eng::sdl::showMessageBox("Tidemew", text);
    return 1;
}

// A save that is not a regular file, or one that nothing can guard against a second game.
int cannotUse(const std::string& why) {
    std::cerr << "tidemew: " << why << std::endl;
    eng::sdl::showMessageBox("Tidemew", tidemew::kCannotUseSaveText + why);
    return 1;
}

int play(const WindowOptions& o) {
    // An import a kill interrupted is finished or cleared before either store is opened.
    const std::string storePath =
        o.storePath.empty() ? eng::defaultDataDir() + "/store.sqlite3" : o.storePath;
    const std::string settled = tidemew::host::settleInterruptedImport(storePath, hostStorePath(o));
    if (!settled.empty()) std::cerr << "tidemew: " << settled << std::endl;
    // A second game on the same saves ends before it opens a window.
    tidemew::host::HostStore hostStore(hostStorePath(o));
    if (hostStore.lockedElsewhere()) return alreadyRunning();
    if (!hostStore.refusal().empty()) return cannotUse(hostStore.refusal());
    auto renderer = eng::sdl::SdlRenderer::createWindow("Tidemew", o.windowWidth, o.windowHeight,
                                                        o.resources + "/icon");
    if (!renderer) {
        std::cerr << "tidemew: no window can be opened (try tidemew-sim for the headless game)"
                  << std::endl;
        return 1;
    }
    eng::sdl::installTerminationFlag();
    eng::sdl::MixerAudio audio;
    WindowInput input(*renderer);
    tidemew::host::DesktopCallbacks callbacks;
    callbacks.pointEntry = [](int32_t balance) { tidemew::nativeGetPoint(balance); };
    // Dialogs are drawn in the window over the game, which goes on running behind them. The quit
    // question cannot wait for its answer: the game goes on, and Yes ends it later (the
    // background handler first, as on any way out).
    // A notice the host's store raises as it opens comes before the engine that draws dialogs:
    // it is held and shown over the first screen.
    std::vector<std::pair<std::string, std::string>> heldDialogs;
    callbacks.dialog = [&o, &heldDialogs](const std::string& title, const std::string& text) {
        if (!eng::Engine::current()) {
            heldDialogs.emplace_back(title, text);
            return;
        }
        tidemew::ui::showMessage(title, text, playerLanguage(o));
    };
    callbacks.confirmExit = [&input, &o] {
        tidemew::ui::ask(
            quitQuestion(),
            [&input] {
                input.background();
                input.hostQuit();
            },
            {}, playerLanguage(o));
        return false;
    };
    callbacks.quit = [&input] { input.hostQuit(); };
    callbacks.language = [&o] { return playerLanguage(o); };
    tidemew::host::DesktopSide side(callbacks);
    tidemew::host::CommandHostConfig hostConfig;
    // Through the window's own record, so a later SIGTERM does not run the handler twice.
    hostConfig.background = [&input] { input.background(); };
    hostConfig.language = [&o] { return playerLanguage(o); };
    tidemew::host::CommandHost host(hostStore, side, hostConfig);

    eng::EngineConfig config;
    config.storePath = o.storePath;
    config.resourceRoot = o.resources;
    config.render = renderer.get();
    config.audio = &audio;
    config.host = &host;
    eng::Engine engine(config);
    if (engine.store().lockedElsewhere()) return alreadyRunning();
    if (!engine.store().refusal().empty()) return cannotUse(engine.store().refusal());
    tidemew::nativeLibraryLoad(nullptr);
    // The chosen language is the player's: written before the first screen reads it.
    if (!o.language.empty()) {
        tidemew::save::setLanguageCode(o.language);
        engine.store().flush();
    }
    // The design resolution is chosen once, from the drawable's size in device pixels.
    int pixelW = 0, pixelH = 0;
    eng::sdl::windowPixelSize(renderer->window(), pixelW, pixelH);
    tidemew::nativeInit(pixelW, pixelH);
    for (const auto& [title, text] : heldDialogs)
        tidemew::ui::showMessage(title, text, playerLanguage(o));
    heldDialogs.clear();
    input.drawInsideFrame();
    loop(engine, host, side, input, o.frameStats);
    // No answer may reach the application once it is gone.
    side.stop();
    tidemew::nativeShutdown();
    engine.store().checkpoint();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then makes a write fail like a full disk instead of ending the program.
    signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = tidemew::window::parseWindowOptions(args);
    if (!parsed.ok) {
        std::cerr << "tidemew: " << parsed.error << "\n"
                  << tidemew::window::windowUsage() << std::endl;
        return 2;
    }
    WindowOptions o = parsed.options;
    if (o.help) {
        const std::string language = tidemew::transfer::commandLanguage(o.language, o.storePath);
        std::cout << tidemew::window::windowUsage(language) << std::endl;
        return 0;
    }
    if (o.version) {
        std::cout << tidemew::window::windowVersion() << std::endl;
        return 0;
    }
    if (o.report) return report(o);
    if (!o.exportSave.empty())
        return tidemew::transfer::exportSaveCommand(o.storePath, o.hostStorePath, o.exportSave,
                                                    o.language, std::cout, std::cerr);
    if (!o.importSave.empty())
        return tidemew::transfer::importSaveCommand(o.storePath, o.hostStorePath, o.importSave,
                                                    o.language, std::cout, std::cerr);
    if (o.resources.empty()) o.resources = tidemew::install::defaultPack();
    return play(o);
}
