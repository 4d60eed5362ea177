#pragma once
#include <cstdint>
#include <vector>

namespace tidemew::items {

// What an item asks for: coins and cans are paid, hearts are only a threshold.
struct ItemPrice {
    int32_t coins = 0;
    int32_t hearts = 0;
    int32_t cans = 0;
};

// What the player has, as the list screen copied it when it was built.
struct Wallet {
    int32_t coins = 0;
    int32_t hearts = 0;
    int32_t cans = 0;
};

// Affordable when no price exceeds what the player has; equal amounts suffice.
bool canAfford(const ItemPrice& price, const Wallet& wallet);

// Pages needed for `itemCount` items at `perPage` a page (a partial page counts).
int pageCountFor(int itemCount, int perPage);

// The stored bait or rod in use; anything outside 0-9 (negatives too) reads as item 0.
// The bound is fixed at 9 whatever the table holds.
int clampSelection(int32_t stored);

// How many flags hold exactly 1 (the owned items).
int countOwned(const std::vector<int32_t>& flags);

}  // namespace tidemew::items
