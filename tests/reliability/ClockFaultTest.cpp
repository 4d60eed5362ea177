// The calendar clock going wrong around a fishing run: moved back or forward by years while the
// timer runs or while the player is away, and start or pause times stored in the future. The
// remaining time never goes negative or above the timer's length, and no more fish are caught
// than the timer's catch moments allow (one per interval of a 30 s to 2 min grid, plus the one
// of second 0 the time-away replay counts, and never more than the free slots).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "GameProcess.h"
#include "engine/Layer.h"
#include "engine/Store.h"
#include "fishing/Index.h"
#include "main/sim/TempStores.h"
#include "save/SaveKeys.h"

namespace tidemew::reliability {
namespace {

constexpr int64_t kNow = 1767268800;  // 2026-01-01 12:00 UTC
constexpr int64_t kYear = 365LL * 24 * 3600;
constexpr int64_t kAfter2038 = 2222222222;  // 2040-06-01, past the signed 32-bit limit
constexpr int kSlots = 25;
constexpr int64_t k2038 = int64_t{1} << 31;  // the signed 32-bit wrap
constexpr int64_t k2106 = int64_t{1} << 32;  // the unsigned one: stored times wrap to 0

struct ClockCase {
    const char* name;
    int64_t now;            // the clock when the game starts
    int32_t timer;          // "timerTimeNew" and "lastTimerSettingNew"
    int64_t start;          // "localTimeNum" as a calendar time
    int64_t pause;          // "localPauseTimeNum"
    int64_t jump;           // clock move once the scene runs (0: none)
    bool awayForJump;       // the move happens while the app is in the background
    int64_t catchesAtMost;  // over the whole case
};

// Upper bounds worked out from the timer alone: 1800 s has a 60 s interval (30 moments, plus
// second 0 of the replay); 180 s a 30 s interval (6, plus one); 28800 s 120 s (240: slots limit).
const ClockCase kCases[] = {
    {"back 20 years while the timer runs", kNow, 1800, kNow - 100, kNow - 100, -20 * kYear, false,
     31},
    {"back 20 years while away", kNow, 1800, kNow - 100, kNow - 100, -20 * kYear, true, 31},
    {"forward 20 years while the timer runs", kNow, 1800, kNow - 100, kNow - 100, 20 * kYear, false,
     31},
    {"forward 20 years while away", kNow, 1800, kNow - 100, kNow - 100, 20 * kYear, true, 31},
    {"forward 3 years away, long timer", kNow, 28800, kNow - 10, kNow - 10, 3 * kYear, true,
     kSlots},
    {"start stored 10 years ahead", kNow, 1800, kNow + 10 * kYear, kNow - 5, 0, false, 31},
    {"start and pause stored an hour ahead", kNow, 180, kNow + 3600, kNow + 3600, 0, false, 7},
    {"pause stored 5 years ahead", kNow, 1800, kNow - 600, kNow + 5 * kYear, 0, false, 31},
    {"start stored as a negative 32-bit value", kNow, 1800, -5, kNow, 0, false, 31},
    {"running past 2038", kAfter2038, 1800, kAfter2038 - 100, kAfter2038 - 100, 0, false, 31},
    {"past 2038, back to 2026 while away", kAfter2038, 1800, kAfter2038 - 100, kAfter2038 - 100,
     kNow - kAfter2038, true, 31},
    // A minute into a 30-minute timer: one catch a minute from here on (some 270 s in all), not
    // the whole timer at once.
    {"a minute in, started before the 2038 wrap", k2038 + 30, 1800, k2038 - 30, k2038 - 30, 0,
     false, 6},
    {"a minute in, after 2106", k2106 + 5000, 1800, k2106 + 4940, k2106 + 4940, 0, false, 6},
    {"a minute in, started before 2106", k2106 + 30, 1800, k2106 - 30, k2106 - 30, 0, false, 6},
    {"after 2106, ten minutes away", k2106 + 5000, 1800, k2106 + 4940, k2106 + 4940, 600, true, 17},
    {"the last clock the simulator takes", (int64_t{1} << 40) - 100, 1800, (int64_t{1} << 40) - 160,
     (int64_t{1} << 40) - 160, 0, false, 6},
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockFault : public ::testing::TestWithParam<ClockCase> {
  protected:
    void SetUp() override {
        const ClockCase& c = GetParam();
        store_ = temp_.path("store.sqlite3");
        {
            // Closed before the game opens the store: one process at a time may hold it.
            eng::Store early(store_, nullptr);
            early.setInt("firstHowto", 1);
            early.setInt("timerTimeNew", c.timer);
            early.setInt("lastTimerSettingNew", c.timer);
            early.setInt("localTimeNum", save::timeToStored(c.start));
            early.setInt("localPauseTimeNum", save::timeToStored(c.pause));
            early.setInt("select_special_2", 1);  // the cold box: drying keeps the count
        }
        unsigned short zeros[3] = {0, 0, 0};
        seed48(zeros);
        game_ = std::make_unique<GameProcess>(store_, temp_.path("host.sqlite3"), c.now);
    }

    Index* fishing() {
        eng::Scene* scene = game_->runningScene();
        if (scene == nullptr) return nullptr;
        for (const auto& child : scene->children()) {
            if (auto* index = dynamic_cast<Index*>(child.get())) return index;
        }
        return nullptr;
    }

    int catches() {
        Index* index = fishing();
        if (index == nullptr) return 0;
        const auto& slots = index->slots();
        return static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                              [](const SlotState& s) { return s.occupied == 1; }));
    }

    // Runs `seconds` of frames, looking at the timer every second.
    void runAndWatch(int seconds, const std::string& phase) {
        const ClockCase& c = GetParam();
        for (int s = 0; s < seconds; ++s) {
            game_->frames(60);
            Index* index = fishing();
            if (index == nullptr) continue;
            ASSERT_GE(index->remaining(), 0) << c.name << ", " << phase << ", second " << s;
            ASSERT_LE(index->remaining(), c.timer) << c.name << ", " << phase << ", second " << s;
            ASSERT_LE(catches(), c.catchesAtMost) << c.name << ", " << phase << ", second " << s;
        }
    }

    sim::TempStores temp_;
    std::string store_;
    std::unique_ptr<GameProcess> game_;
};

TEST_P(ClockFault, RemainingTimeStaysInRangeAndCatchesStayWithinTheTimer) {
    const ClockCase& c = GetParam();
    runAndWatch(3, "after launch");
    ASSERT_NE(fishing(), nullptr) << c.name;
    if (c.jump != 0 && c.awayForJump) {
        game_->background();
        game_->clock().advance(c.jump);
        game_->foreground();
    } else if (c.jump != 0) {
        game_->clock().advance(c.jump);
    }
    runAndWatch(200, "after the clock move");
    // Once more through a new scene: the stored times alone must still give a sound state.
    game_->background();
    game_->clock().advance(1);
    game_->foreground();
    runAndWatch(5, "after coming back");
    EXPECT_GE(game_->store().getInt("timerTimeNew"), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockFault, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClockCase>& tp) {
                             std::string n = tp.param.name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

}  // namespace
}  // namespace tidemew::reliability
