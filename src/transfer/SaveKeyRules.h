#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "save/StoreKeys.h"

namespace tidemew::save {

// What a save file may hold under each key of the game's store: the type of each known key and
// the values the game itself can write there, both from the game's table of keys
// (save/StoreKeys.h), and which unknown keys still look like the game's own (kept when a save
// is imported) rather than something foreign (dropped).
class SaveKeyRules {
  public:
    // The row counts of the compiled-in tables, which bound the indexed keys.
    struct Tables {
        int fish = 0;
        int esa = 0;
        int sao = 0;
        int special = 0;
    };

    enum class Type { Int, Text, Time };
    enum class Kind { Known, GamePattern, Foreign };

    struct Rule {
        Kind kind = Kind::Foreign;
        Type type = Type::Int;
        int64_t lo = 0;
        int64_t hi = 0;
        bool endsOnly = false;  // only lo or hi, nothing between (achievement flags: 0 or 100)
        KeyValues values = KeyValues::Count;  // of a known key: what its texts must be
    };

    static constexpr int kCharacters = save::kCharacters;
    static constexpr int kBaseSlots = 25;
    static constexpr int64_t kLongestRun = 23 * 3600 + 59 * 60 + 59;  // the timer's own limit
    static constexpr int64_t kLatestTime = int64_t{1} << 40;
    static constexpr size_t kLongestKey = 64;
    static constexpr size_t kLongestText = 4096;

    explicit SaveKeyRules(Tables tables);

    Rule ruleFor(const std::string& key) const;
    // "" when `value` is one the game can store under a key of that rule, else why not.
    std::string checkNumber(const Rule& rule, int64_t value) const;
    std::string checkText(const std::string& key, const std::string& value) const;

  private:
    struct Family {
        std::string pattern;         // printf-style, with up to two "%d"
        std::vector<int> lastIndex;  // per "%d": the indexes run 0 or 1 (firstIndex) to this
        std::vector<int> firstIndex;
        Rule rule;
    };

    bool matches(const Family& f, const std::string& key) const;
    void addFamily(const StoreKeySpec& spec);
    // The first and last value of an index of that kind.
    std::pair<int, int> indexRange(KeyIndex index) const;
    Rule ruleOf(KeyValues values) const;
    std::string checkSlotText(const std::string& value) const;

    Tables tables_;
    std::vector<Family> families_;
    // The names the game reports achievements under ("FishFirstTime", ..., "ClearStory3", ...).
    std::vector<std::string> achievementNames_;
};

}  // namespace tidemew::save
