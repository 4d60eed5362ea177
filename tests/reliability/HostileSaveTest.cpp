// Every screen on stores a damaged or hand-edited save could leave behind, played at random:
// nothing may crash or trip a sanitizer, no game rule may turn a sound counter or stock
// negative, and once the fishing scene has run the stored slot text is well formed again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "CounterWatch.h"
#include "GameProcess.h"
#include "HostileStore.h"
#include "RandomPlayer.h"
#include "ScreenCatalog.h"
#include "engine/Store.h"
#include "main/sim/TempStores.h"

namespace tidemew::reliability {
namespace {

constexpr int64_t kStart = 1767268800;  // 2026-01-01 12:00 UTC

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

void resetRandom() {
    unsigned short zeros[3] = {0, 0, 0};
    seed48(zeros);
}

class HostileSave : public ::testing::TestWithParam<uint32_t> {
  protected:
    void SetUp() override {
        store_ = temp_.path("store.sqlite3");
        host_ = temp_.path("host.sqlite3");
        {
            // Closed before the game opens the store: one process at a time may hold it.
            eng::Store early(store_, nullptr);
            HostileStore(GetParam()).fill(early, kStart);
            watch_.look(early);
            hostileSlots_ = early.getText("fishInfoStr");
        }
        resetRandom();
        game_ = std::make_unique<GameProcess>(store_, host_, kStart);
    }

    // After the game asked to end ("ExitAd"), a new process on the same stores.
    void restartIfEnded() {
        if (!game_->exitRequested()) return;
        const int64_t now = game_->clock().now();
        game_.reset();
        game_ = std::make_unique<GameProcess>(store_, host_, now);
    }

    void check(const std::string& what) {
        if (std::getenv("TIDEMEW_HOSTILE_TRACE") != nullptr) {
            std::fprintf(stderr, "%s | %s\n", game_->screenName().c_str(), what.c_str());
        }
        watch_.look(game_->store());
        for (const std::string& fault : watch_.faults()) {
            ADD_FAILURE() << "seed " << GetParam() << ", after " << what << " on "
                          << game_->screenName() << ": counter went negative: " << fault;
        }
        const std::string slots =
            slotTextFault(game_->store().getText("fishInfoStr"), hostileSlots_);
        EXPECT_EQ(slots, "") << "seed " << GetParam() << ", after " << what;
    }

    sim::TempStores temp_;
    std::string store_, host_;
    std::string hostileSlots_;
    CounterWatch watch_;
    std::unique_ptr<GameProcess> game_;
};

TEST_P(HostileSave, EveryScreenAndRandomPlayKeepTheSaveSound) {
    game_->frames(90, 9);
    check("launch");
    RandomPlayer player(*game_, GetParam());
    for (size_t s = 0; s < screenCatalog().size(); ++s) {
        const std::string built = player.buildScreen(s);
        restartIfEnded();
        player.setGame(*game_);
        check(built);
        for (int i = 0; i < 4; ++i) {
            const std::string what = built + ", then " + player.touchButton();
            restartIfEnded();
            player.setGame(*game_);
            check(what);
        }
    }
    const int steps = envInt("TIDEMEW_HOSTILE_STEPS", 150);
    for (int i = 0; i < steps; ++i) {
        const std::string what = player.step();
        restartIfEnded();
        player.setGame(*game_);
        check(what);
        if (HasFailure()) return;  // one fault is enough to go on from
    }
}

// TIDEMEW_HOSTILE_SEEDS widens the run (the soak uses it); the default is a few seconds' worth.
std::vector<uint32_t> seeds() {
    std::vector<uint32_t> out;
    const int n = envInt("TIDEMEW_HOSTILE_SEEDS", 6);
    for (int i = 1; i <= n; ++i) out.push_back(static_cast<uint32_t>(i));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileSave, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace tidemew::reliability
