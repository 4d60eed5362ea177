#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/CsvTable.h"

// What a mission asks for, how the repeat episode draws its three random fish, and what the
// mission and shortfall windows list.
namespace tidemew::story {

constexpr int kSlots = 3;

enum class MissionKind { None, Ending, Random, Fixed };
// "none": the heart comes without a present; "ed": the ending question; "all": three random
// fish; anything else: one to three requests "FISHxCOUNT" joined by "=".
MissionKind missionKind(const std::string& mission);
// The requests a mission shows and takes from: "all" counts as three.
int requestCount(const std::string& mission);

struct Request {
    int fish = 0;   // fish-table row
    int count = 0;  // 0 for an empty slot, which is always satisfied
};
using Requests = std::array<Request, kSlots>;
// The fixed requests in slots 0-2; the slots past the last request stay fish 0, count 0.
Requests fixedRequests(const std::string& mission);

// The rarity of a random slot from a fraction r in [0, 1): slot 0 rarity 1 or 0 at even odds,
// slot 1 rarity 3 one time in three (else 2), slot 2 rarity 5 one time in four (else 4).
int slotRarity(int slot, float r);
// Every fish of the rarity that the ordinary catch can produce, once per bait row.
std::vector<int> randomPool(const CsvTable& fishTable, size_t baitRows, int rarity);
// How many of a fish of this rarity a random slot asks for.
int targetForRare(int rare);
// Draws the three random slots, each from a fresh pool; `fraction` supplies the random
// fractions in the order they are drawn. A slot whose pool is empty asks for nothing.
Requests drawRandomMission(const CsvTable& fishTable, size_t baitRows,
                           const std::function<float()>& fraction);

// How many fish of a slot are still missing.
int missingCount(int target, int stock);
// Every slot's stock reaches its target.
bool missionMet(const std::array<int, kSlots>& targets, const std::array<int, kSlots>& stocks);

// x offsets in the mission fish row of the used slots' pictures and count labels.
struct RowLayout {
    std::vector<float> fishX;
    std::vector<float> labelX;
};
RowLayout missionRowLayout(int requests);
// The slots listed by the shortfall window: used and still short, in slot order.
std::vector<int> shortSlots(int requests, const std::array<int, kSlots>& missing);
// The heights of the shortfall window's lines, re-centred for their number (1-3).
std::vector<float> shortfallLineHeights(size_t lines);

}  // namespace tidemew::story
