/*
 * Plays the game at random through a GameProcess. step() draws one action, and the action carries
 * it out and returns a short text that a test can put in its failure message. The player works on
 * whichever process it was last given, so after a restart setGame() must come before the next
 * action.
 */
#include "RandomPlayer.h"

#include "GameProcess.h"
#include "ScreenCatalog.h"
#include "engine/Menu.h"
#include "engine/SceneDump.h"
#include "ui/Screen.h"

namespace tidemew::reliability {
namespace {

constexpr int kFps = 60;
constexpr int64_t kYear = 365LL * 24 * 3600;

std::string point(eng::Vec2 p) {
    return "(" + eng::formatNumber(p.x) + ", " + eng::formatNumber(p.y) + ")";
}

}  // namespace

std::string RandomPlayer::step() {
    // The limits are running totals: buttons get 45 in 100, and the last 6 build a screen.
    // Widening one range narrows the next.
    const int roll = pick(100);
    if (roll < 45) return touchButton();
    if (roll < 55) return touchAnywhere();
    if (roll < 67) return swipeGrid();
    if (roll < 82) return waitAWhile();
    if (roll < 88) return leaveAndReturn();
    if (roll < 92) return moveClock();
    if (roll < 94) return pressBack();
    return buildScreen(static_cast<size_t>(pick(static_cast<int>(screenCatalog().size()))));
}

std::string RandomPlayer::buildScreen(size_t index) {
    const ScreenBuilder& screen = screenCatalog()[index];
    ui::changeScene(screen.build(), 0.3f);
    // 32 frames last a little over half a second, longer than the 0.3 passed to changeScene. The
    // index is not checked and must lie within the catalog.
    game_->frames(kFps / 2 + 2, 7);
    return "build " + screen.name;
}

std::string RandomPlayer::touchButton() {
    const std::vector<eng::MenuItem*> items = game_->touchableItems();
    if (items.empty()) return waitAWhile();
    eng::MenuItem* item = items[static_cast<size_t>(pick(static_cast<int>(items.size())))];
    // Picture and position are read before the tap, which may replace the scene and destroy the
    // item.
    const std::string picture = item->shownNormalPicture();
    const eng::Vec2 at = eng::itemCentreInDesign(*item);
    game_->tap(at);
    return "press " + picture + " at " + point(at);
}

std::string RandomPlayer::touchAnywhere() {
    // Reaches 20 units past each edge of the 320 x 480 frame, so some taps fall outside it.
    const eng::Vec2 at(between(-20, 340), between(-20, 500));
    game_->tap(at);
    return "tap " + point(at);
}

// The catch grid's rows lie around y = 150-230 in a 320 x 480 frame.
std::string RandomPlayer::swipeGrid() {
    const float y = between(120, 260);
    const eng::Vec2 from(between(-5, 40), y), to(between(280, 330), y + between(-10, 10));
    game_->swipe(from, to, 10 + pick(40));
    return "swipe " + point(from) + " -> " + point(to);
}

std::string RandomPlayer::waitAWhile() {
    const int frames = pick(3) == 0 ? pick(6 * kFps) : pick(kFps);
    game_->frames(frames, 11);
    return "wait " + std::to_string(frames) + " frames";
}

std::string RandomPlayer::leaveAndReturn() {
    const int64_t away[] = {1, 59, 3600, 3 * 3600 + 1, 216001, 30 * 24 * 3600, 3 * kYear};
    const int64_t seconds = away[pick(static_cast<int>(std::size(away)))];
    game_->background();
    // The clock moves between the two calls with no frame run, so the game meets the whole absence
    // at once on its return.
    game_->clock().advance(seconds);
    game_->foreground();
    game_->frames(kFps + 5, 13);
    return "away " + std::to_string(seconds) + " s";
}

std::string RandomPlayer::moveClock() {
    const int64_t moves[] = {-20 * kYear, -kYear, -3600, -1, 1, 3600, kYear, 20 * kYear};
    int64_t seconds = moves[pick(static_cast<int>(std::size(moves)))];
    // Years either way, but within what a 32-bit stored time can hold (2001-2099).
    const int64_t to = game_->clock().now() + seconds;
    // A move that would leave the range is turned round. From the start of 2026, 20 years back is
    // accepted, but a second such move would end near 1986 and goes forward instead.
    if (to < 1000000000 || to > 4100000000) seconds = -seconds;
    game_->clock().advance(seconds);
    // Unlike leaveAndReturn(), the game stays in the foreground and meets the jump in its running
    // frames.
    game_->frames(kFps, 17);
    return "clock moves " + std::to_string(seconds) + " s";
}

std::string RandomPlayer::pressBack() {
    game_->back();
    game_->frames(2);
    return "back";
}

}  // namespace tidemew::reliability
