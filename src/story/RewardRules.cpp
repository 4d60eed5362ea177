/*
 * Parses an episode's reward text, telling cans from fish by the part before the "x", and works
 * out the coins an item reward pays.
 */
#include "story/RewardRules.h"

#include <vector>

#include "data/CsvTable.h"
#include "story/EpisodeRules.h"

namespace tidemew::story {

Reward parseReward(const std::string& text) {
    Reward reward;
    const std::vector<std::string> parts = splitText(text, "x");
    if (parts.empty()) return reward;
    reward.can = parts[0] == "can";
    reward.fish = reward.can ? 0 : leadingInt(parts[0]);
    // Without an "x" the count stays 0 and countText empty.
    if (parts.size() < 2) return reward;
    reward.countText = parts[1];
    reward.count = leadingInt(parts[1]);
    return reward;
}

int64_t rewardCoins(int price, int count, bool goldenHook) {
    // Widened before the multiplication, so a large product does not overflow int.
    const int64_t coins = static_cast<int64_t>(price) * count;
    return goldenHook ? coins * 2 : coins;
}

}  // namespace tidemew::story
