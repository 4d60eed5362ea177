/*
 * Plays a script against the game without a window: run() reads one command at a time, launches
 * the game at the first one that is not a store edit, and passes it to execute(). Virtual time
 * moves only through commands, and each change to time_ is copied to clock_, which the engine is
 * given at launch. Touches, keys and foreground waits step the engine through frames(). The host
 * only records an exit request; settle() acts on it between engine calls by destroying engine_, so
 * engine_ can be null after frames() or settle(). A command returns an empty string when the
 * script may go on.
 */
#include "main/sim/Simulator.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/NativeEntry.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/SceneDump.h"
#include "engine/Store.h"
#include "engine/TimeMath.h"
#include "engine/sdl/SdlRenderer.h"
#include "main/sim/ScreenshotFile.h"
#include "save/SaveKeys.h"

namespace tidemew::sim {
namespace {

// The engine's step matches SimTime's rate, so sixty frames are one second both for the game's
// motion and for the calendar.
constexpr float kFrameSeconds = 1.0f / SimTime::kFramesPerSecond;
// The begin, moves and end of a gesture share this id, which ties them to one finger.
constexpr int kTouchId = 0;

// Picks out the commands run() can carry out on the store file before any game exists.
bool isStoreWrite(const Command& cmd) {
    return cmd.kind == CommandKind::Store || cmd.kind == CommandKind::StoreText;
}

// Commands that act on the game as a player would; checkAllowed() refuses them while the app is in
// the background.
bool isInput(const Command& cmd) {
    switch (cmd.kind) {
        case CommandKind::Tap:
        case CommandKind::Swipe:
        case CommandKind::Press:
        case CommandKind::Back:
        case CommandKind::Menu:
            return true;
        default:
            return false;
    }
}

// Shared by edits made before the launch and edits to the running game's store. Each edit is
// flushed at once instead of waiting for the game's next flush.
void writeInto(eng::Store& store, const Command& cmd) {
    if (cmd.kind == CommandKind::Store) {
        store.setInt(cmd.key, static_cast<int32_t>(cmd.integer));
    } else {
        store.setText(cmd.key, cmd.text);
    }
    store.flush();
}

}  // namespace

// Sets up what outlasts a simulated process: host, time and drawing surface. No game starts here,
// which leaves room for store edits at the top of a script.
Simulator::Simulator(const ProgramOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
      observer_(out_),
      host_(out_, options.hostStorePath),
      time_(options.clock),
      clock_(options.clock) {
    // An existing host store keeps its balance unless one is asked for.
    if (options.pointsGiven) host_.setBalance(options.points);
    // One surface serves every launch. It may be null, which only screenshot() reports.
    renderer_ = eng::sdl::SdlRenderer::createOffscreen(options.frameWidth, options.frameHeight);
}

Simulator::~Simulator() {
    shutdown();
}

int Simulator::run(std::istream& script) {
    if (!host_.refusal().empty()) {
        out_.line("error", host_.refusal());
        return 2;
    }
    ScriptReader reader(script);
    std::unique_ptr<eng::Store> early;  // hand edits made before the game starts
    for (;;) {
        ParsedLine parsed = reader.next();
        if (parsed.result == LineResult::Skip) break;
        if (parsed.result == LineResult::Error) {
            out_.line("error", parsed.error);
            return 2;
        }
        const Command& cmd = parsed.command;
        if (!launchedOnce_ && isStoreWrite(cmd)) {
            // One store object stays open across consecutive edits, so it is opened only once.
            if (!early) early = std::make_unique<eng::Store>(options_.storePath, &observer_);
            if (!early->refusal().empty()) return refusedError(*early);
            writeInto(*early, cmd);
            continue;
        }
        // The edit store must be closed before launch() opens the same path, or the engine could
        // find its store in use.
        early.reset();
        // Only the first command to get here launches the game; after that, only a restart command
        // does.
        std::string why = launchedOnce_ ? std::string() : launch();
        if (why.empty()) why = execute(cmd);
        if (!why.empty()) {
            out_.line("error", "line " + std::to_string(cmd.line) + ": " + why);
            return 2;
        }
    }
    early.reset();
    // An empty script, or one with nothing but store edits, still starts the game once, so
    // start-up output and errors appear.
    if (!launchedOnce_) {
        const std::string why = launch();
        if (!why.empty()) {
            out_.line("error", why);
            return 2;
        }
    }
    return 0;
}

int Simulator::refusedError(const eng::Store& store) {
    out_.line("error", store.refusal());
    return 2;
}

// --- process life ---

std::string Simulator::launch() {
    eng::EngineConfig config;
    config.storePath = options_.storePath;
    config.resourceRoot = options_.resources;
    // The config takes plain pointers to members of this object, so engine_ has to be gone before
    // they are; shutdown() in the destructor sees to that.
    config.render = renderer_.get();
    config.audio = nullptr;  // the engine's audio front end reports to the observer
    config.clock = &clock_;
    config.host = &host_;
    config.observer = &observer_;
    // Frames are counted as the window would draw them; pictures are made for screenshots only.
    config.drawFrames = false;
    // The counts in dumpFrames() are differences from these baselines, which start over with the
    // new engine.
    drawnBefore_ = skippedBefore_ = 0;
    host_.reset();
    background_ = false;
    ended_ = false;
    // Read before the flag is set below: it keeps a restart from overwriting a language that was
    // changed in the store since the first launch.
    const bool first = !launchedOnce_;
    launchedOnce_ = true;
    engine_ = std::make_unique<eng::Engine>(config);
    if (!engine_->store().refusal().empty()) {
        std::string why = engine_->store().refusal();
        engine_.reset();
        return why;
    }
    // The chosen language is the player's: written once, as the settings control would.
    if (first && !options_.language.empty()) {
        save::setLanguageCode(options_.language);
        engine_->store().flush();
    }
    nativeLibraryLoad(nullptr);
    // Start-up may itself ask to exit. settle() then ends the process, yet launch() still reports
    // success, and checkAllowed() limits what may follow.
    nativeInit(options_.frameWidth, options_.frameHeight);
    settle();
    return {};
}

// The host ends the process: the background handler runs first, so the pause time is recorded.
void Simulator::endProcess() {
    if (!running()) return;
    // The flag keeps the handler from running twice when the app is already in the background, for
    // instance when the exit was requested by that very handler.
    if (!background_) {
        background_ = true;
        engine_->enterBackground();
    }
    shutdown();
}

// Drops the process without running any handler (the script ended).
void Simulator::shutdown() {
    if (!running()) return;
    // The application is taken down while the engine still exists, then the engine goes. Calling
    // this with no process running does nothing, so the destructor may follow an exit.
    nativeShutdown();
    engine_.reset();
    host_.reset();
}

// Kept out of the host's callback because an exit request arrives from inside game code, where
// destroying the engine would pull it from under the running call.
bool Simulator::settle() {
    if (!running()) return false;
    if (!host_.exitRequested()) return true;
    endProcess();
    // Set here and not in endProcess(), so that a restart does not count as the game having ended
    // by itself.
    ended_ = true;
    return false;
}

// --- frames ---

void Simulator::frame() {
    // Point answers go in before the step, so a request made during one frame is answered at the
    // start of the next. The clock moves last: the game sees the time at which the frame began.
    host_.deliverPendingAnswers();
    engine_->frame(kFrameSeconds, true);
    time_.addFrames(1);
    clock_.set(time_.calendar());
}

// Runs up to count frames but always adds count frames of time. If a wait of 120 frames meets an
// exit request in the 30th, 30 frames run and the other 90 are only added to the clock.
void Simulator::frames(int64_t count) {
    int64_t done = 0;
    for (; done < count && settle(); ++done) frame();
    // Needed for an exit requested by the last frame: once done equals count, the loop condition
    // no longer calls settle().
    settle();
    // Time goes on after the process ended, though no frame runs.
    time_.addFrames(count - done);
    clock_.set(time_.calendar());
}

// --- commands ---

std::string Simulator::checkAllowed(const Command& cmd) const {
    // Once the process is gone, only commands that can do without an engine pass: a restart makes
    // a new one, and dump store opens the file itself.
    bool afterExit = ended_ && !running();
    if (afterExit && cmd.kind != CommandKind::Restart && cmd.kind != CommandKind::DumpStore) {
        return "the game has ended (ExitAd): only restart or dump store may follow";
    }
    if (background_ && isInput(cmd)) return "the app is in the background (use foreground)";
    return {};
}

// Commands that step frames or switch state return directly and keep clock_ current themselves.
// Those that break out of the switch share the clock update at the end.
std::string Simulator::execute(const Command& cmd) {
    std::string why = checkAllowed(cmd);
    if (!why.empty()) return why;
    switch (cmd.kind) {
        case CommandKind::Wait:
            return wait(cmd.seconds);
        case CommandKind::Tap:
            return tap(cmd.x1, cmd.y1);
        case CommandKind::Swipe:
            return swipe(cmd);
        case CommandKind::Press:
            return press(cmd);
        case CommandKind::Back:
            return key(true);
        case CommandKind::Menu:
            return key(false);
        case CommandKind::Background:
            return toBackground();
        case CommandKind::Foreground:
            return toForeground();
        case CommandKind::Away: {
            // The range is checked first, so a refused move leaves the app in front. The calendar
            // then jumps between the two handlers, which lets the game see the whole absence.
            why = checkMove("away", cmd.integer);
            if (why.empty()) why = toBackground();
            if (!why.empty()) return why;
            time_.moveCalendar(cmd.integer);
            clock_.set(time_.calendar());
            return toForeground();
        }
        case CommandKind::Clock:
            time_.setCalendar(cmd.integer);
            break;
        case CommandKind::Advance:
            why = checkMove("advance", cmd.integer);
            if (!why.empty()) return why;
            time_.moveCalendar(cmd.integer);
            break;
        case CommandKind::Points:
            host_.setBalance(static_cast<int32_t>(cmd.integer));
            break;
        case CommandKind::Credit:
            host_.setPendingCredit(static_cast<int32_t>(cmd.integer));
            break;
        case CommandKind::Restart:
            return restart();
        case CommandKind::Screenshot:
            return screenshot(cmd.text);
        case CommandKind::DumpScene:
            return dumpScene();
        case CommandKind::DumpStore:
            return dumpStore();
        case CommandKind::DumpFrames:
            return dumpFrames();
        case CommandKind::DumpTouch:
            return dumpTouch();
        case CommandKind::Store:
        case CommandKind::StoreText:
            return writeStore(cmd);
    }
    clock_.set(time_.calendar());
    return {};
}

// Tests the target time, not the size of the move: from calendar 1000, a move of -1000 reaches 0
// and passes, while -1001 reaches -1 and is refused.
std::string Simulator::checkMove(const char* name, int64_t seconds) const {
    int64_t to = eng::timemath::add(time_.calendar(), seconds);
    if (SimTime::isClockInRange(to)) return {};
    return std::string(name) + ": the clock would reach " + std::to_string(to) + ", outside 0 to " +
           std::to_string(SimTime::kLatestClock);
}

std::string Simulator::wait(double seconds) {
    int64_t count = SimTime::framesFor(seconds);
    if (!background_) {
        frames(count);
        return {};
    }
    // In the background time passes without frames, so point answers still owed wait until frames
    // run again.
    time_.addFrames(count);
    clock_.set(time_.calendar());
    return {};
}

std::string Simulator::tap(double x, double y) {
    eng::Vec2 p(static_cast<float>(x), static_cast<float>(y));
    engine_->director().touchBegan(kTouchId, p);
    // Press and release each get a frame of their own, so the game can react to the press before
    // the release arrives.
    frames(1);
    // The press may have led to an exit. That is no script error, since a restart may follow.
    if (!running()) return {};
    engine_->director().touchEnded(kTouchId, p);
    frames(1);
    return {};
}

std::string Simulator::swipe(const Command& cmd) {
    eng::Vec2 from(static_cast<float>(cmd.x1), static_cast<float>(cmd.y1));
    eng::Vec2 to(static_cast<float>(cmd.x2), static_cast<float>(cmd.y2));
    engine_->director().touchBegan(kTouchId, from);
    frames(1);
    for (int i = 1; i <= cmd.count && running(); ++i) {
        // Moves are evenly spaced and the last one lands on the end point: with 4 moves from x 100
        // to 300 they fall at 150, 200, 250 and 300. With the press and release, that takes 6
        // frames.
        float t = static_cast<float>(i) / static_cast<float>(cmd.count);
        engine_->director().touchMoved(kTouchId, from + (to - from) * t);
        frames(1);
    }
    if (!running()) return {};
    engine_->director().touchEnded(kTouchId, to);
    frames(1);
    return {};
}

std::string Simulator::press(const Command& cmd) {
    eng::Scene* scene = engine_->director().runningScene();
    std::vector<eng::MenuItem*> items;
    if (scene != nullptr) items = eng::findItemsByPicture(*scene, cmd.text);
    if (items.empty()) return "press: no visible, enabled menu item shows " + cmd.text;
    if (static_cast<size_t>(cmd.count) > items.size()) {
        return "press: only " + std::to_string(items.size()) +
               " visible, enabled menu item(s) show " + cmd.text + ", asked for number " +
               std::to_string(cmd.count);
    }
    // The item is not activated directly. Its centre is tapped, so the press takes the same path
    // through the director as a player's touch. The number counts from 1, hence the subtraction.
    eng::Vec2 centre = eng::itemCentreInDesign(*items[static_cast<size_t>(cmd.count) - 1]);
    return tap(centre.x, centre.y);
}

std::string Simulator::key(bool back) {
    if (back) {
        engine_->director().keyBack();
    } else {
        engine_->director().keyMenu();
    }
    frames(1);
    return {};
}

std::string Simulator::toBackground() {
    if (background_) return "the app is already in the background";
    background_ = true;
    engine_->enterBackground();
    settle();
    return {};
}

std::string Simulator::toForeground() {
    if (!background_) return "the app is not in the background";
    background_ = false;
    engine_->enterForeground();
    settle();
    return {};
}

std::string Simulator::restart() {
    endProcess();
    // The C library's generator back to its state at process start.
    unsigned short zeros[3] = {0, 0, 0};
    // A restart stays inside the same real process, so without this the random sequence would
    // carry on from the previous game.
    seed48(zeros);
    return launch();
}

std::string Simulator::screenshot(const std::string& file) {
    if (!renderer_) return "screenshot: no offscreen surface";
    // The engine is configured not to draw, so the picture is made here on demand. No frame is
    // stepped and no time passes.
    engine_->director().drawFrame(*renderer_);
    std::string why = writeScreenshot(*renderer_, file);
    if (!why.empty()) {
        observer_.onLog("screenshot: " + why);
        return "screenshot: cannot write " + file;
    }
    return {};
}

std::string Simulator::dumpScene() {
    eng::Scene* scene = engine_->director().runningScene();
    if (scene == nullptr) return {};
    for (const std::string& line : eng::dumpScene(*scene)) out_.line("dump", line);
    return {};
}

std::string Simulator::dumpStore() {
    std::unique_ptr<eng::Store> closed;
    // A running game's store is read in place. After an exit the file is opened here and closed
    // again on return, so a later restart can open it.
    eng::Store* store = running() ? &engine_->store() : nullptr;
    if (store == nullptr) {
        closed = std::make_unique<eng::Store>(options_.storePath, &observer_);
        if (!closed->refusal().empty()) return closed->refusal();
        store = closed.get();
    }
    for (const auto& [key, value] : store->all()) out_.line("dump", key + "=" + value);
    return {};
}

// The frames a window would have drawn and skipped since the last `dump frames`.
std::string Simulator::dumpFrames() {
    if (!running()) return "dump frames: the game has ended";
    const eng::FrameCounts& counts = engine_->frameCounts();
    // If 120 frames were drawn at the last dump and 150 by now, this prints 30.
    out_.line("dump", "frames drawn=" + std::to_string(counts.drawn - drawnBefore_) +
                          " skipped=" + std::to_string(counts.skipped - skippedBefore_));
    drawnBefore_ = counts.drawn;
    skippedBefore_ = counts.skipped;
    return {};
}

// How far each touchable item's touch area reaches from its picture's centre along the four
// directions, found by asking the director which item a touch there would claim (every quarter
// point), and what ends it: the screen's edge, another item, the widened area's end, or
// nothing claiming the point inside it (a picture drawn over it). An item hidden at its centre
// is listed as "hidden".
std::string Simulator::dumpTouch() {
    eng::Director& director = engine_->director();
    // An overlay, when there is one, is measured instead of the scene beneath it.
    eng::Scene* scene =
        director.overlay() != nullptr ? director.overlay() : director.runningScene();
    if (scene == nullptr) return {};
    const eng::Size visible = director.visibleSize();
    std::map<std::string, int> seen;
    for (eng::MenuItem* item : eng::findEnabledItems(*scene)) {
        const std::string picture = item->shownNormalPicture();
        // Numbers the items that show the same picture, starting at 1, so their lines can be told
        // apart.
        const int k = ++seen[picture];
        eng::Vec2 centre = eng::itemCentreInDesign(*item);
        eng::Size size = item->contentSize();
        eng::Rect r;
        if (item->uprightWorldRect(r)) size = r.size;
        const eng::Rect area = director.touchArea(*item);
        std::string line = "touch " + picture + " " + std::to_string(k) + " at=(" +
                           eng::formatNumber(centre.x) + "," + eng::formatNumber(centre.y) +
                           ") size=" + eng::formatNumber(size.width) + "x" +
                           eng::formatNumber(size.height);
        if (director.touchedItem(centre) != item) {
            out_.line("dump", line + " hidden");
            continue;
        }
        const struct {
            const char* name;
            eng::Vec2 step;
        } sides[] = {{"left", {-1, 0}}, {"right", {1, 0}}, {"down", {0, -1}}, {"up", {0, 1}}};
        for (const auto& side : sides) {
            constexpr float kStep = 0.25f;
            float reach = 0;
            std::string end;
            // Reach grows while the item still claims the next point, so it ends at the last
            // claimed one. With the centre at x 10 and every point to the left claimed, it stops
            // at 10 with "edge", because the next point is -0.25. The screen's edge also
            // guarantees that the loop ends.
            while (end.empty()) {
                eng::Vec2 next = centre + side.step * (reach + kStep);
                if (next.x < 0 || next.y < 0 || next.x > visible.width || next.y > visible.height) {
                    end = "edge";
                } else if (eng::MenuItem* other = director.touchedItem(next); other != item) {
                    end = other != nullptr ? "item" : area.containsPoint(next) ? "cover" : "end";
                } else {
                    reach += kStep;
                }
            }
            line += std::string(" ") + side.name + "=" + eng::formatNumber(reach) + "," + end;
        }
        out_.line("dump", line);
    }
    return {};
}

std::string Simulator::writeStore(const Command& cmd) {
    writeInto(engine_->store(), cmd);
    return {};
}

}  // namespace tidemew::sim
