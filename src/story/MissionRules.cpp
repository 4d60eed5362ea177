/*
 * Turns a mission text into up to three fish requests, either parsed from its entries or drawn at
 * random from the fish table, and works out what is missing from the player's stock. The functions
 * keep no state of their own: the scene saves the requests, then passes targets and stocks back
 * in. The same count of requests then drives the picture row and the shortfall list, so both agree
 * on which slots are in use.
 */
#include "story/MissionRules.h"

#include <algorithm>

#include "data/TableRows.h"
#include "story/EpisodeRules.h"
#include "ui/Random.h"

namespace tidemew::story {

// Fixed is the fallback for every other text, the empty one included, so a misspelt keyword is
// parsed as a fish list.
MissionKind missionKind(const std::string& mission) {
    if (mission == "none") return MissionKind::None;
    if (mission == "ed") return MissionKind::Ending;
    if (mission == "all") return MissionKind::Random;
    return MissionKind::Fixed;
}

int requestCount(const std::string& mission) {
    if (mission == "all") return kSlots;
    // Not capped at kSlots, so callers that index slots by this count also bound their loops by
    // kSlots.
    return static_cast<int>(splitText(mission, "=").size());
}

Requests fixedRequests(const std::string& mission) {
    Requests slots{};
    const std::vector<std::string> entries = splitText(mission, "=");
    // Entries past the third are ignored.
    for (size_t k = 0; k < entries.size() && k < slots.size(); ++k) {
        const std::vector<std::string> parts = splitText(entries[k], "x");
        // "36x2" gives fish 36, count 2; "36" alone keeps the fish with count 0.
        slots[k].fish = parts.empty() ? 0 : leadingInt(parts[0]);
        slots[k].count = parts.size() < 2 ? 0 : leadingInt(parts[1]);
    }
    return slots;
}

int slotRarity(int slot, float r) {
    // Each slot chooses between its rarer and its commoner level.
    const int ways = slot + 2;
    // Slot 1 has three ways and levels 3 and 2: r = 0.3 gives 0.9, cut to 0, so rarity 3; r = 0.5
    // gives 1.5, cut to 1, so rarity 2.
    const int rarer = 2 * slot + 1;
    return static_cast<int>(static_cast<float>(ways) * r) < 1 ? rarer : rarer - 1;
}

// With baitRows 0 the pool is empty. The repeats leave each fish equally likely but enlarge the
// size passed to indexBelow, so dropping them would change which fish a given fraction picks.
std::vector<int> randomPool(const CsvTable& fishTable, size_t baitRows, int rarity) {
    std::vector<int> pool;
    for (size_t bait = 0; bait < baitRows; ++bait) {
        for (size_t f = 0; f < fishTable.size(); ++f) {
            const data::FishRow fish = data::fishRow(fishTable, f);
            if (fish.rare == rarity && fish.ex != 1) pool.push_back(static_cast<int>(f));
        }
    }
    return pool;
}

// Rarity 0 falls to the default, so the first random slot asks for either 3 or 9 fish.
int targetForRare(int rare) {
    switch (rare) {
        case 5:
        case 4:
            return 1;
        case 3:
        case 2:
            return 2;
        case 1:
            return 3;
        default:
            return 9;
    }
}

namespace {
bool takenByEarlierSlot(const Requests& slots, int slot, int fish) {
    for (int k = 0; k < slot; ++k) {
        if (slots[k].fish == fish) return true;
    }
    return false;
}
}  // namespace

Requests drawRandomMission(const CsvTable& fishTable, size_t baitRows,
                           const std::function<float()>& fraction) {
    Requests slots{};
    for (int k = 0; k < kSlots; ++k) {
        // One fraction goes to the rarity, the next to the pick, and one more to each redraw.
        const int rarity = slotRarity(k, fraction());
        const std::vector<int> pool = randomPool(fishTable, baitRows, rarity);
        // Leaves the slot at fish 0, count 0, and takes no second fraction.
        if (pool.empty()) continue;
        int fish = pool[ui::indexBelow(static_cast<int>(pool.size()), fraction())];
        // The slots' rarities differ, so this only loops with a table whose pools overlap.
        while (takenByEarlierSlot(slots, k, fish))
            fish = pool[ui::indexBelow(static_cast<int>(pool.size()), fraction())];
        slots[k].fish = fish;
        slots[k].count = targetForRare(data::fishRow(fishTable, static_cast<size_t>(fish)).rare);
    }
    return slots;
}

// Target 3 with stock 1 gives 2; a surplus gives 0, not a negative number.
int missingCount(int target, int stock) {
    return stock >= target ? 0 : target - stock;
}

bool missionMet(const std::array<int, kSlots>& targets, const std::array<int, kSlots>& stocks) {
    for (int k = 0; k < kSlots; ++k) {
        if (stocks[k] < targets[k]) return false;
    }
    return true;
}

// Pictures stand 64 apart, each label 16 right of its picture. A count below two also gets the
// single layout.
RowLayout missionRowLayout(int requests) {
    if (requests >= 3) return {{-72, -8, 56}, {-56, 8, 72}};
    if (requests == 2) return {{-40, 24}, {-24, 40}};
    return {{-8}, {8}};
}

std::vector<int> shortSlots(int requests, const std::array<int, kSlots>& missing) {
    std::vector<int> slots;
    for (int k = 0; k < kSlots && k < requests; ++k) {
        if (missing[k] > 0) slots.push_back(k);
    }
    return slots;
}

// Lines are 42 apart: 58, 16, -26 for three and 35, -7 for two.
std::vector<float> shortfallLineHeights(size_t lines) {
    if (lines >= 3) return {58, 16, -26};
    if (lines == 2) return {35, -7};
    if (lines == 1) return {14};
    return {};
}

}  // namespace tidemew::story
