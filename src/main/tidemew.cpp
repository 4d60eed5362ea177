// tidemew: the game in a window, with the desktop host standing in for the phone's host app.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/NativeEntry.h"
#include "app/StoreNotice.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SleepingFrameLoop.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/MessageBox.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Termination.h"
#include "host/CommandHost.h"
#include "host/DesktopSide.h"
#include "host/HostReport.h"
#include "host/HostStore.h"
#include "main/GameInput.h"
#include "main/transfer/SaveCommands.h"
#include "main/window/WindowOptions.h"
#include "save/SaveKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a debugger stop) is stepped as this much, so actions and
// timers do not leap.
constexpr double kLongestStep = 0.25;
constexpr auto kNotificationPoll = std::chrono::seconds(1);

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

// Ends the processes this process's main thread started and still waits for.
void killChildren() {
    std::string self = std::to_string(getpid());
    std::ifstream list("/proc/" + self + "/task/" + self + "/children");
    pid_t child = 0;
    while (list >> child) kill(child, SIGKILL);
}

// SDL shows a message box from a child process and waits for it, so a SIGTERM while one is up
// would wait for someone to dismiss it (and the session's SIGKILL would then lose the pause time).
// While the box is up, a watcher ends it once termination is asked for; the main loop then runs
// the background handler as on any SIGTERM. During the box the main thread forks nothing else.
template <typename Box>
auto whileTerminationWatched(Box box) {
    std::atomic<bool> shown{true};
    std::thread watcher([&shown] {
        while (shown.load()) {
            if (eng::sdl::terminationRequested()) killChildren();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    auto result = box();
    shown = false;
    watcher.join();
    return result;
}

void showDialog(const std::string& title, const std::string& text) {
    whileTerminationWatched([&] {
        eng::sdl::showMessageBox(title, text);
        return true;
    });
}

// Yes ends the game. Where no box can be shown the player's wish to leave is taken as it is; a box
// ended by SIGTERM ends the game too.
bool confirmQuit() {
    const bool english = tidemew::save::languageCode() == "en";
    eng::sdl::Answer answer = whileTerminationWatched([english] {
        return english ? eng::sdl::askYesNo("Tidemew", "Quit Tidemew?", "Yes", "No")
                       : eng::sdl::askYesNo("Tidemew", kQuitQuestion);
    });
    return answer != eng::sdl::Answer::No;
}

// Runs frames at the director's interval until the window closes, SIGTERM arrives or the host
// ends the program.
void loop(eng::Engine& engine, tidemew::host::CommandHost& host, WindowInput& input) {
    Clock::time_point lastPoll = Clock::now();
    eng::SleepingFrameLoop frames([&engine] { return engine.director().animationInterval(); },
                                  kLongestStep);
    frames.run([&](float dt) {
        eng::sdl::pumpEvents(input);
        if (eng::sdl::terminationRequested()) input.quit();
        if (input.quitting()) return false;
        engine.frame(dt, !input.inBackground());
        Clock::time_point now = Clock::now();
        if (now - lastPoll >= kNotificationPoll) {
            host.pollNotifications();
            lastPoll = now;
        }
        return true;
    });
}

int alreadyRunning() {
    // No save is open yet to tell the player's language: both are said, as the web page does.
    const std::string text =
        std::string(tidemew::kAlreadyRunningText) + "\nTidemew is already running.";
    std::cerr << "tidemew: " << text << std::endl;
    eng::sdl::showMessageBox("Tidemew", text);
    return 1;
}

int play(const WindowOptions& o) {
    // A second game on the same saves ends before it opens a window.
    tidemew::host::HostStore hostStore(hostStorePath(o));
    if (hostStore.lockedElsewhere()) return alreadyRunning();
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
    callbacks.dialog = showDialog;
    callbacks.confirmExit = confirmQuit;
    callbacks.quit = [&input] { input.hostQuit(); };
    tidemew::host::DesktopSide side(callbacks);
    tidemew::host::CommandHostConfig hostConfig;
    // Through the window's own record, so a later SIGTERM does not run the handler twice.
    hostConfig.background = [&input] { input.background(); };
    tidemew::host::CommandHost host(hostStore, side, hostConfig);

    eng::EngineConfig config;
    config.storePath = o.storePath;
    config.resourceRoot = o.resources;
    config.render = renderer.get();
    config.audio = &audio;
    config.host = &host;
    eng::Engine engine(config);
    if (engine.store().lockedElsewhere()) return alreadyRunning();
    tidemew::nativeLibraryLoad(nullptr);
    // The chosen language is the player's: written before the first screen reads it.
    if (!o.language.empty()) {
        tidemew::save::setLanguageCode(o.language);
        tidemew::save::flush();
    }
    // The design resolution is chosen once, from the drawable's size in device pixels.
    int pixelW = 0, pixelH = 0;
    eng::sdl::windowPixelSize(renderer->window(), pixelW, pixelH);
    tidemew::nativeInit(pixelW, pixelH);
    input.drawInsideFrame();
    loop(engine, host, input);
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
        std::cout << tidemew::window::windowUsage() << std::endl;
        return 0;
    }
    if (o.version) {
        std::cout << tidemew::window::windowVersion() << std::endl;
        return 0;
    }
    if (o.report) return report(o);
    if (!o.exportSave.empty())
        return tidemew::transfer::exportSaveCommand(o.storePath, o.hostStorePath, o.exportSave,
                                                    std::cout, std::cerr);
    if (!o.importSave.empty())
        return tidemew::transfer::importSaveCommand(o.storePath, o.hostStorePath, o.importSave,
                                                    std::cout, std::cerr);
    if (o.resources.empty()) o.resources = TIDEMEW_DEFAULT_RESOURCES;
    return play(o);
}
