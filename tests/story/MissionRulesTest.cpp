// What missions ask for, the random mission of the repeat episode, and what the windows list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/CsvTable.h"
#include "data/Embedded.h"
#include "data/TableRows.h"
#include "story/MissionRules.h"

namespace tidemew::story {
namespace {

// Requests are joined by = and each reads fish x count, so 0x10=2x5 holds two. The words none and
// ed still count as one request, while all stands for a full set of three.
TEST(MissionRules, KindsAndRequestCounts) {
    const struct {
        std::string mission;
        MissionKind kind;
        int requests;
    } cases[] = {
        {"none", MissionKind::None, 1},      {"ed", MissionKind::Ending, 1},
        {"all", MissionKind::Random, 3},     {"2x10", MissionKind::Fixed, 1},
        {"0x10=2x5", MissionKind::Fixed, 2}, {"16x5=17x3=40x1", MissionKind::Fixed, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(missionKind(c.mission), c.kind) << c.mission;
        EXPECT_EQ(requestCount(c.mission), c.requests) << c.mission;
    }
}

// Slots keep the order of the text and are not sorted by fish. Since 0 is a real fish number, as
// in 0x10, an empty slot is known by its count of 0 and not by its fish.
TEST(MissionRules, FixedRequestsFillSlotsInOrderAndLeaveTheRestEmpty) {
    const struct {
        std::string mission;
        Requests slots;
    } cases[] = {
        {"2x10", {{{2, 10}, {0, 0}, {0, 0}}}},
        {"0x10=2x5=3x3", {{{0, 10}, {2, 5}, {3, 3}}}},
        {"21x4=10x3", {{{21, 4}, {10, 3}, {0, 0}}}},
        {"12x100", {{{12, 100}, {0, 0}, {0, 0}}}},
    };
    for (const auto& c : cases) {
        const Requests got = fixedRequests(c.mission);
        for (int k = 0; k < kSlots; ++k) {
            EXPECT_EQ(got[k].fish, c.slots[k].fish) << c.mission << " slot " << k;
            EXPECT_EQ(got[k].count, c.slots[k].count) << c.mission << " slot " << k;
        }
    }
}

// Each slot chooses between two rarities, and the rarer one takes the low end of the range: below
// 0.5 in slot 0, below about a third in slot 1, below 0.25 in slot 2. The exact values 0.5 and
// 0.25 already belong to the commoner fish.
TEST(MissionRules, SlotRaritiesAtTheirOddsBoundaries) {
    const struct {
        int slot;
        float r;
        int rarity;
    } cases[] = {
        {0, 0.0f, 1}, {0, 0.4999f, 1}, {0, 0.5f, 0},  {0, 0.99f, 0},
        {1, 0.0f, 3}, {1, 0.333f, 3},  {1, 0.34f, 2}, {1, 0.99f, 2},
        {2, 0.0f, 5}, {2, 0.2499f, 5}, {2, 0.25f, 4}, {2, 0.99f, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotRarity(c.slot, c.r), c.rarity) << c.slot << " " << c.r;
}

// Rarer fish are asked for in smaller numbers. A rarity outside 1 to 5 gets 9, the same as rarity
// 0.
TEST(MissionRules, TargetsByRarity) {
    const std::pair<int, int> cases[] = {{5, 1}, {4, 1}, {3, 2}, {2, 2},
                                         {1, 3}, {0, 9}, {7, 9}, {-1, 9}};
    for (const auto& c : cases) EXPECT_EQ(targetForRare(c.first), c.second) << c.first;
}

// The entries are row positions counted from 0, not values of the id column: ids 1 and 4 appear as
// 0 and 3. Two bait rows repeat that list twice, and zero bait rows give an empty pool, as does a
// rarity no fish has.
TEST(MissionRules, PoolHoldsOrdinaryFishOfTheRarityOncePerBaitRow) {
    const CsvTable fish = parseCsv(
        "id,ex,rare,price\n"
        "1,0,0,1\n"
        "2,1,0,0\n"  // never caught ordinarily
        "3,0,2,5\n"
        "4,0,0,2");
    EXPECT_EQ(randomPool(fish, 2, 0), (std::vector<int>{0, 3, 0, 3}));
    EXPECT_EQ(randomPool(fish, 1, 2), (std::vector<int>{2}));
    EXPECT_TRUE(randomPool(fish, 3, 5).empty());
    EXPECT_TRUE(randomPool(fish, 0, 0).empty());
}

TEST(MissionRules, RandomMissionDrawsRarityThenFishPerSlot) {
    const CsvTable fish = parseCsv(std::string(data::embeddedFile("fish.csv")));
    const CsvTable esa = parseCsv(std::string(data::embeddedFile("esa.csv")));
    ASSERT_FALSE(fish.empty());
    // Fractions in draw order: rarity, fish, for slot 0, then 1, then 2.
    const std::vector<float> draws = {0.1f, 0.0f, 0.9f, 0.5f, 0.0f, 0.99f};
    size_t next = 0;
    const Requests slots = drawRandomMission(fish, esa.size(), [&] { return draws[next++]; });
    // Exactly two draws per slot are used. An extra or skipped draw would shift the meaning of
    // those after it.
    EXPECT_EQ(next, draws.size());
    const int rarities[kSlots] = {1, 2, 5};
    const int counts[kSlots] = {3, 2, 1};
    for (int k = 0; k < kSlots; ++k) {
        // The fish number is used directly as a row position, the same numbering that randomPool
        // returns.
        const data::FishRow row = data::fishRow(fish, static_cast<size_t>(slots[k].fish));
        EXPECT_EQ(row.rare, rarities[k]) << k;
        EXPECT_NE(row.ex, 1) << k;
        EXPECT_EQ(slots[k].count, counts[k]) << k;
    }
    EXPECT_EQ(slots[0].fish, randomPool(fish, esa.size(), 1).front());
    EXPECT_EQ(slots[2].fish, randomPool(fish, esa.size(), 5).back());
}

// A rarity draw of 0.7 lies above the 0.5 limit, so slot 0 asks for rarity 0 and a count of 9. The
// four fractions step through neighbouring pool entries, and the set drops order and repeats.
TEST(MissionRules, RandomMissionWithTheShippedTableAsksForCommonFishInSlotZero) {
    const CsvTable fish = parseCsv(std::string(data::embeddedFile("fish.csv")));
    const CsvTable esa = parseCsv(std::string(data::embeddedFile("esa.csv")));
    std::set<int> seen;
    // The pool repeats the four fish once per bait row, so the first four entries name them all.
    for (float r : {0.0f, 0.026f, 0.051f, 0.076f}) {
        const std::vector<float> draws = {0.7f, r, 0.7f, 0.0f, 0.7f, 0.0f};
        size_t next = 0;
        const Requests slots = drawRandomMission(fish, esa.size(), [&] { return draws[next++]; });
        EXPECT_EQ(slots[0].count, 9);
        seen.insert(slots[0].fish);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2, 12, 18}));
}

// A constant 0 draws rarities 1, 3 and 5, but the table has only a fish of rarity 1. The other two
// slots get a count of 0, which any stock meets, so the mission can still be completed.
TEST(MissionRules, EmptyPoolLeavesTheSlotSatisfied) {
    const CsvTable fish = parseCsv("id,ex,rare,price\n1,0,1,1");
    const Requests slots = drawRandomMission(fish, 1, [] { return 0.0f; });
    EXPECT_EQ(slots[0].fish, 0);
    EXPECT_EQ(slots[0].count, 3);
    EXPECT_EQ(slots[1].count, 0);
    EXPECT_EQ(slots[2].count, 0);
}

// Targets come first and stocks second, compared slot by slot. A surplus in one slot does not make
// up for another, so 50 and 50 cannot cover the missing 1 in the third.
TEST(MissionRules, MetWhenEverySlotHasEnoughAndShortfallCounts) {
    EXPECT_TRUE(missionMet({10, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(missionMet({10, 5, 3}, {11, 5, 99}));
    EXPECT_FALSE(missionMet({10, 5, 3}, {10, 4, 3}));
    EXPECT_FALSE(missionMet({0, 0, 1}, {50, 50, 0}));
    const struct {
        int target, stock, missing;
    } cases[] = {{10, 0, 10}, {10, 9, 1}, {10, 10, 0}, {10, 12, 0}, {0, 0, 0}};
    // The shortfall stops at 0: a target of 10 with 12 in stock is missing 0, not -2.
    for (const auto& c : cases) EXPECT_EQ(missingCount(c.target, c.stock), c.missing);
}

// Fish and label form a pair 16 apart, and pairs stand 64 apart with the whole row centred on 0.
// For two requests the pair centres are -32 and 32, which gives fish at -40 and 24.
TEST(MissionRules, WindowLayoutsByRequestCount) {
    const RowLayout three = missionRowLayout(3);
    EXPECT_EQ(three.fishX, (std::vector<float>{-72, -8, 56}));
    EXPECT_EQ(three.labelX, (std::vector<float>{-56, 8, 72}));
    const RowLayout two = missionRowLayout(2);
    EXPECT_EQ(two.fishX, (std::vector<float>{-40, 24}));
    EXPECT_EQ(two.labelX, (std::vector<float>{-24, 40}));
    const RowLayout one = missionRowLayout(1);
    EXPECT_EQ(one.fishX, (std::vector<float>{-8}));
    EXPECT_EQ(one.labelX, (std::vector<float>{8}));
}

// The result holds slot numbers, not line numbers, so the caller can still look up the right fish:
// missing 1, 0, 2 gives slots 0 and 2. Filled slots are dropped, and the request count cuts off
// the rest.
TEST(MissionRules, ShortfallListsUsedSlotsStillShortRecentred) {
    const struct {
        int requests;
        std::array<int, kSlots> missing;
        std::vector<int> slots;
    } cases[] = {
        {3, {1, 0, 2}, {0, 2}}, {3, {1, 1, 1}, {0, 1, 2}},
        {1, {4, 9, 9}, {0}},  // unused slots never show, whatever they hold
        {2, {0, 3, 9}, {1}},    {3, {0, 0, 0}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(shortSlots(c.requests, c.missing), c.slots);
    // Lines are listed from the top down, 42 apart, and the top one moves down as fewer remain:
    // 58, 35, then 14.
    EXPECT_EQ(shortfallLineHeights(3), (std::vector<float>{58, 16, -26}));
    EXPECT_EQ(shortfallLineHeights(2), (std::vector<float>{35, -7}));
    EXPECT_EQ(shortfallLineHeights(1), (std::vector<float>{14}));
    EXPECT_TRUE(shortfallLineHeights(0).empty());
}

}  // namespace
}  // namespace tidemew::story
