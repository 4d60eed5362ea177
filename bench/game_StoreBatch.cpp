// store_batch: the store writes of one collected batch of 25 fish, made by the game itself (the
// batch's end on the fishing scene: records, coins, count, slot text, committed together), against
// a bare SQLite program writing the same rows in one transaction on a file with the same settings.
#ifdef TIDEMEW_GAME_BENCH
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Store.h"
#include "engine/sdl/SdlRenderer.h"
#include "fishing/FishingRules.h"
#include "fishing/Index.h"
#include "game_World.h"

namespace tidemew::bench {
namespace {

constexpr int64_t kClock = 1767268800;
constexpr int kFish = 25;
constexpr int kKinds = 9;  // the prepared slots hold the first nine fish of the table, in turn

std::string scratchDir(const char* what) {
    std::string templ = (std::filesystem::temp_directory_path() /
                         (std::string("tidemew-bench-") + what + "-XXXXXX"))
                            .string();
    return mkdtemp(templ.data()) != nullptr ? templ : std::string();
}

void storeBatchEngine(benchmark::State& state) {
    const std::string dir = scratchDir("batch");
    GameWorld::prepareStore(dir, kFish, 0, kClock);
    {
        auto renderer = eng::sdl::SdlRenderer::createOffscreen(640, 960);
        GameWorld world(dir, renderer.get(), kClock);
        world.frames(120);
        const eng::Size design = eng::director().designSize();
        const eng::Size visible = eng::director().visibleSize();
        for (auto _ : state) {
            state.PauseTiming();
            Index* index = world.fishing();
            for (int i = 0; i < kFish; ++i) index->getFishFunction(false);
            for (int i = 0; i < kFish; ++i)
                index->addFishFunction(rules::slotPosition(i, design, visible));
            state.ResumeTiming();
            index->endTouchCallback(nullptr);
        }
    }
    state.SetLabel("us per batch of 25 fish");
    std::filesystem::remove_all(dir);
}

// The rows such a batch leaves changed: stock and total of every kind caught, coins, count and
// the slot text, upserted in one transaction.
void storeBatchBaseline(benchmark::State& state) {
    const std::string dir = scratchDir("batchbase");
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/bare.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE kv (key "
                 "TEXT PRIMARY KEY, ivalue INTEGER, tvalue TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* putInt = nullptr;
    sqlite3_stmt* putText = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, ?2, NULL)",
                       -1, &putInt, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, ivalue, tvalue) VALUES (?1, NULL, ?2)",
                       -1, &putText, nullptr);
    auto upsert = [&](sqlite3_stmt* st, const std::string& key, int value,
                      const std::string& text) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (st == putText) {
            sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int(st, 2, value);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    std::string slots;
    for (int i = 0; i < kFish; ++i) slots += i == 0 ? "0=0" : "+0=0";
    int n = 0;
    for (auto _ : state) {
        ++n;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int k = 0; k < kKinds; ++k) {
            upsert(putInt, "fish_total_" + std::to_string(k), n * 3, "");
            upsert(putInt, "fish_have_" + std::to_string(k), n * 3, "");
        }
        upsert(putInt, "coinNum", n * 500, "");
        upsert(putInt, "totalFishNum", n * kFish, "");
        upsert(putText, "fishInfoStr", 0, slots);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetLabel("us per batch of 25 fish");
    sqlite3_finalize(putInt);
    sqlite3_finalize(putText);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(storeBatchEngine)->Name("store_batch/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(storeBatchBaseline)->Name("store_batch/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace tidemew::bench
#endif
