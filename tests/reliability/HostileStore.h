#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace eng {
class Store;
}

namespace tidemew::reliability {

// Fills a store the way a damaged or hand-edited save might look: every key the game reads
// (and indexes beyond its tables, negative ones too) with extreme, random or plausible values,
// and a slot text of any shape. Its own generator: the game's random draws stay untouched.
class HostileStore {
  public:
    explicit HostileStore(uint32_t seed) : random_(seed) {}

    void fill(eng::Store& store, int64_t now);
    // One hostile integer: the limits, 0 and its neighbours, small numbers, or anything.
    int32_t integer();
    // A calendar time: the epoch, around `now`, years before or after it, or any 32-bit value.
    int32_t calendarTime(int64_t now);
    // A "fishInfoStr" of any shape: well formed, wrong length, out-of-range numbers, garbage.
    std::string slotText();

    // Every integer key the game reads, with indexes in and beyond the tables.
    static std::vector<std::string> integerKeys();
    static const std::vector<std::string>& calendarKeys();

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::string entryText();
    std::mt19937 random_;
};

}  // namespace tidemew::reliability
