#pragma once
#include <cstdint>
#include <string>

// The reward of an episode's "getitem" row: cans ("canx3") or a fish-table item ("36x1").
namespace tidemew::story {

struct Reward {
    bool can = false;
    int fish = 0;  // fish-table row when not cans
    int count = 0;
    std::string countText;  // the count as written in the script, sent with "addPoint@"
};
Reward parseReward(const std::string& text);

// Coins an item reward brings: its price per piece, doubled with the golden hook.
int64_t rewardCoins(int price, int count, bool goldenHook);

}  // namespace tidemew::story
