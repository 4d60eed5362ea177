/*
 * Plain arithmetic for the item lists, which depends on the arguments alone.
 */
#include "items/ItemRules.h"

#include <algorithm>

namespace tidemew::items {

namespace {
constexpr uint32_t kHighestSelectable = 9;
}

bool canAfford(const ItemPrice& price, const Wallet& wallet) {
    if (price.coins > wallet.coins) return false;
    if (price.hearts > wallet.hearts) return false;
    return price.cans <= wallet.cans;
}

int pageCountFor(int itemCount, int perPage) {
    if (perPage <= 0 || itemCount <= 0) return 0;
    // 11 items at 5 a page give 2 + 1 = 3; 10 give 2.
    return itemCount / perPage + (itemCount % perPage != 0 ? 1 : 0);
}

int clampSelection(int32_t stored) {
    // As unsigned, -1 becomes 4294967295, so one comparison covers both ends.
    return static_cast<uint32_t>(stored) > kHighestSelectable ? 0 : stored;
}

int countOwned(const std::vector<int32_t>& flags) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), 1));
}

}  // namespace tidemew::items
