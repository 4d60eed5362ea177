// The catch takes its random fractions in a fixed order (slot, rarity, fish, first rotation, final
// angle, then the flight's two control-point offsets when animated), so a run is reproducible from
// the generator's state. The game is played through the simulator; the expected catch is worked out
// here from the same generator, step by step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/CsvTable.h"
#include "data/Embedded.h"
#include "fishing/FishingRules.h"
#include "fishing/SlotText.h"
#include "main/sim/Simulator.h"
#include "main/sim/TempStores.h"
#include "ui/Random.h"

namespace tidemew {
namespace {

constexpr int kSlots = 25;

const CsvTable& fishTable() {
    static const CsvTable table = parseCsv(std::string(data::embeddedFile("fish.csv")));
    return table;
}

void resetRandom() {
    unsigned short zeros[3] = {0, 0, 0};
    seed48(zeros);
}

// The expected grid: slot texts and the angle each fish settles at.
struct Grid {
    std::vector<std::string> entries = std::vector<std::string>(kSlots, "0=0");
    std::map<int, float> angles;
};

// One catch with bait 0, rod 0 and no charm, taking the draws in the documented order.
void expectCatch(Grid& grid, bool animate) {
    std::vector<int> free;
    for (int i = 0; i < kSlots; ++i) {
        if (parseSlotEntry(grid.entries[i]).order == 0) free.push_back(i);
    }
    if (free.empty()) return;
    const int slot = free[ui::indexBelow(static_cast<int>(free.size()), ui::randomFraction())];
    const int draw = static_cast<int>(ui::randomFraction() * 10000.0f);
    const std::vector<int> candidates =
        rules::catchCandidates(fishTable(), 0, rules::rarityLevel(draw, rules::luck(false, 0, 0)));
    const int fish =
        candidates[ui::indexBelow(static_cast<int>(candidates.size()), ui::randomFraction())];
    ui::randomFraction();  // the rotation it starts with
    grid.angles[slot] = rules::settleAngle(fish, ui::randomFraction());
    grid.entries[slot] =
        slotEntryText(fish, rules::newCatchOrder(kSlots, static_cast<int>(free.size())));
    if (!animate) return;
    ui::randomFraction();  // the flight's control point, x then y
    ui::randomFraction();
}

// A new scene puts every stored catch back with a fresh tilt, in slot order.
void expectRebuild(Grid& grid) {
    for (int i = 0; i < kSlots; ++i) {
        const SlotEntry entry = parseSlotEntry(grid.entries[i]);
        if (entry.order != 0) grid.angles[i] = rules::settleAngle(entry.fish, ui::randomFraction());
    }
}

struct Played {
    std::string slotText;
    std::map<int, float> angles;  // by tag, as the scene dump shows them (two decimals)
};

Played play(const std::string& script) {
    sim::TempStores temp;
    sim::ProgramOptions options;
    options.storePath = temp.path("store.sqlite3");
    options.hostStorePath = temp.path("host.sqlite3");
    options.resources = TIDEMEW_TEST_RESOURCES;
    std::ostringstream out;
    resetRandom();
    {
        sim::Simulator simulator(options, out);
        std::istringstream in(script + "dump scene\ndump store\n");
        EXPECT_EQ(simulator.run(in), 0);
    }
    Played played;
    const std::regex fish(R"(Sprite index_fish_\d+\.png pos=\S+ z=\d+ tag=(\d+)(?: rot=(\S+))?)");
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, fish))
            played.angles[std::stoi(m[1])] = m[2].matched ? std::stof(m[2]) : 0.0f;
        const std::string key = "dump: fishInfoStr=";
        if (line.rfind(key, 0) == 0) played.slotText = line.substr(key.size());
    }
    return played;
}

void expectSameGrid(const Played& played, const Grid& grid) {
    EXPECT_EQ(played.slotText, writeSlotText(grid.entries));
    ASSERT_EQ(played.angles.size(), grid.angles.size());
    for (const auto& [slot, angle] : grid.angles) {
        ASSERT_EQ(played.angles.count(slot), 1u) << slot;
        EXPECT_NEAR(played.angles.at(slot), angle, 0.006) << slot;
    }
}

const char* const kStartThreeMinutes =
    "store firstHowto 1\n"
    "wait 2.5\n"
    "press index_btn_fish_off_ja.png\n"
    "wait 0.5\n"
    "press index_btn_timer_1_off.png\n"
    "press common_btn_ok_off.png\n";

TEST(CatchDrawOrderTest, LiveCatchesTakeSevenDrawsEach) {
    const Played played = play(std::string(kStartThreeMinutes) + "wait 182\n");
    resetRandom();
    Grid grid;
    for (int moment = 0; moment < 6; ++moment) expectCatch(grid, true);
    expectSameGrid(played, grid);
}

TEST(CatchDrawOrderTest, ReturnRetiltsTheStoredCatchThenReplaysWithFiveDrawsEach) {
    // One live catch at 30 s, away from 40 s to an hour later: the moments 60 ... 180 are replayed.
    const Played played = play(std::string(kStartThreeMinutes) + "wait 40\naway 3600\nwait 2\n");
    resetRandom();
    Grid grid;
    expectCatch(grid, true);
    expectRebuild(grid);
    for (int moment = 0; moment < 5; ++moment) expectCatch(grid, false);
    expectSameGrid(played, grid);
}

}  // namespace
}  // namespace tidemew
