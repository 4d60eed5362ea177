#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tidemew::save {

// Whether a key has the shape of the game's own keys: lowerCamel words ending in "Num"
// ("coinNum", "nowMission3Num"), underscore-separated lowercase words ending in an index
// ("fish_have_7"), or "achievement_" and a name. A save from a newer edition can hold such keys
// for rows or achievements this one does not know yet; anything else is not the game's.
bool looksLikeGameKey(const std::string& key);

// One "fish=order" entry of the slot text, read strictly.
struct SlotPair {
    std::string text;
    bool valid = false;  // both numbers present, decimal, without sign or leading zeros
    int64_t fish = 0;
    int64_t order = 0;
};

// The entries between "+" signs; an empty piece (a leading, trailing or doubled "+") is an
// invalid entry.
std::vector<SlotPair> readSlotPairs(const std::string& text);

}  // namespace tidemew::save
