/*
 * Compares snapshots of a store's counters to find values that dropped below zero, and checks the
 * shape of the stored slot text. The watch carries its last snapshot from one look to the next, so
 * its faults depend on the order of the looks. The slot check keeps no state and judges a text
 * only against the one inherited from the save.
 */
#include "CounterWatch.h"

#include <cstdlib>
#include <regex>

#include "engine/Store.h"
#include "fishing/SlotText.h"

namespace tidemew::reliability {
namespace {

// The one-time heart copy moves a character's heart level into its total as it is, so a total
// may take on a negative level that a damaged save holds.
bool isCopiedHeartLevel(const std::string& key, int32_t value,
                        const std::map<std::string, int32_t>& before) {
    static const std::regex total("hartCharaTotal(-?[0-9]+)Num");
    std::smatch m;
    if (!std::regex_match(key, m, total)) return false;
    // For hartCharaTotal3Num at -7 this passes only if hartChara3Num was -7 at the last look.
    auto level = before.find("hartChara" + m[1].str() + "Num");
    return level != before.end() && level->second == value;
}

bool isInteger(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Text left over after the number, as in "12x", rejects the value, and look() then leaves the
    // key out of its snapshot.
    if (*end != '\0') return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

bool CounterWatch::isCounter(const std::string& key) {
    static const std::regex counters(
        "coinNum|totalFishNum|hartNum|NumberOfAllClear|fish_have_-?[0-9]+|fish_total_-?[0-9]+|"
        "hartChara-?[0-9]+Num|hartCharaTotal-?[0-9]+Num|story-?[0-9]+ClearTotalNum");
    return std::regex_match(key, counters);
}

void CounterWatch::look(const eng::Store& store) {
    faults_.clear();
    std::map<std::string, int32_t> now;
    for (const auto& [key, text] : store.all()) {
        int32_t value = 0;
        if (isCounter(key) && isInteger(text, value)) now[key] = value;
    }
    for (const auto& [key, value] : now) {
        // A key missing from the last snapshot counts as 0, so a first look at a damaged store
        // lists its negative counters. That look serves as the baseline, and the next one clears
        // its faults.
        auto before = last_.find(key);
        const int32_t was = before == last_.end() ? 0 : before->second;
        if (was >= 0 && value < 0 && !isCopiedHeartLevel(key, value, last_)) {
            faults_.push_back(key + ": " + std::to_string(was) + " -> " + std::to_string(value));
        }
    }
    last_ = std::move(now);
}

std::string slotTextFault(const std::string& text, const std::string& inherited) {
    const std::vector<std::string> entries = splitText(text, "+");
    const std::vector<std::string> old = splitText(inherited, "+");
    if (entries.size() < 25 || entries.size() > 30) {
        return "holds " + std::to_string(entries.size()) + " entries: " + text.substr(0, 200);
    }
    static const std::regex entry("[0-9]+=[0-9]+");
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        // An entry is excused only at its old index: "-3=2" may stay in place 4 but is a fault if
        // it turns up in place 5.
        const bool carried = i < old.size() && old[i] == e;
        if (!carried && !std::regex_match(e, entry)) return "has the entry '" + e + "'";
    }
    return {};
}

}  // namespace tidemew::reliability
