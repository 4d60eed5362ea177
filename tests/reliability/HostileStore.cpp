/*
 * Builds damaged save contents from a seeded generator. fill() writes a hostile integer under each
 * listed key, then the calendar times, then one slot text, and flushes the store. The values come
 * from one sequence of draws, so a seed gives the same save again only while the keys, their order
 * and the number of draws stay the same. Adding a key in the middle changes what the later ones
 * receive.
 */
#include "HostileStore.h"

#include <limits>

#include "engine/Store.h"
#include "save/SaveKeys.h"

namespace tidemew::reliability {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kYear = 365LL * 24 * 3600;

// Row indexes: the tables' rows, one past them, and some far outside.
std::vector<int> indexesUpTo(int rows) {
    // For 8 rows this gives -1, 8, 9 and 1000, then 0 to 7: twelve indexes, four of them outside
    // the table.
    std::vector<int> out = {-1, rows, rows + 1, 1000};
    for (int i = 0; i < rows; ++i) out.push_back(i);
    return out;
}

const char* const kPlainKeys[] = {
    "bgm",          "se",      "notice",           "timerTimeNew",     "lastTimerSettingNew",
    "firstHowto",   "coinNum", "totalFishNum",     "esaNum",           "saoNum",
    "scriptNumber", "hartNum", "hartCharaCopyFlg", "NumberOfAllClear",
};

const char* const kAchievements[] = {
    "FishFirstTime",    "GotFishes1",      "GotFishes2",    "GotFishes3",    "GotFishes300",
    "GotFishes500",     "GotFishes777",    "GotFishes1500", "GotFishes2000", "GotFishes2500",
    "GotFishes3000",    "GotFishes3500",   "GotFishes4000", "GotFishes4500", "GotHearts10",
    "GotHearts20",      "GotHearts30",     "GotHearts40",   "GotHearts50",   "CompleteAllFishes",
    "CompleteAllBaits", "CompleteAllRods", "ClearAllStory", "ShowCharacter", "ShowOurApps",
    "ClearStory1",      "ClearStory3",     "ClearStory5",   "MetChara1",     "MetChara4",
};

void addCharacterKeys(std::vector<std::string>& keys) {
    namespace k = save::key;
    for (int c = 0; c <= 6; ++c) {
        for (const std::string& key : {k::hartChara(c), k::hartCharaTotal(c), k::storyClear(c),
                                       k::storyClearTotal(c), k::nowMission(c)}) {
            keys.push_back(key);
        }
        // Slots -1 to 3 give ten mission keys a character, besides the five above, so the seven
        // characters add 105 keys.
        for (int slot = -1; slot <= 3; ++slot) {
            keys.push_back(k::missionFish(c, slot));
            keys.push_back(k::missionFishTarget(c, slot));
        }
    }
}

}  // namespace

std::vector<std::string> HostileStore::integerKeys() {
    namespace k = save::key;
    std::vector<std::string> keys(std::begin(kPlainKeys), std::end(kPlainKeys));
    for (int f : indexesUpTo(41)) {
        for (const std::string& key :
             {k::fishHave(f), k::fishTotal(f), k::fishFished(f), k::fishView(f)}) {
            keys.push_back(key);
        }
    }
    for (int row : indexesUpTo(9)) keys.push_back(k::selectEsa(row));
    for (int row : indexesUpTo(9)) keys.push_back(k::selectSao(row));
    for (int row : indexesUpTo(8)) keys.push_back(k::selectSpecial(row));
    addCharacterKeys(keys);
    for (const char* name : kAchievements) keys.push_back(k::achievement(name));
    return keys;
}

const std::vector<std::string>& HostileStore::calendarKeys() {
    // Kept apart from integerKeys() because fill() gives these keys values from calendarTime(),
    // which are often close to the clock.
    static const std::vector<std::string> keys = {"localTimeNum", "localPauseTimeNum"};
    return keys;
}

int32_t HostileStore::integer() {
    // 0 and 1 are listed twice, which doubles their chance within this branch.
    static const int32_t extremes[] = {kMin, kMin + 1, -1000000, -100,    -2,       -1,  0,  0,
                                       1,    1,        2,        9,       10,       25,  30, 99,
                                       100,  101,      5000,     1000000, kMax - 1, kMax};
    switch (pick(3)) {
        case 0:
            return extremes[pick(static_cast<int>(std::size(extremes)))];
        case 1:
            // Gives -3 to 12, small values that can pass for real counts or indexes, with a few
            // just below zero.
            return pick(16) - 3;
        default:
            // Takes all 32 bits of the draw, so about half of these values are negative.
            return static_cast<int32_t>(random_());
    }
}

int32_t HostileStore::calendarTime(int64_t now) {
    const int64_t offsets[] = {0, -1, 1, -3600, 3 * 3600, -20 * kYear, 20 * kYear, -kYear, kYear};
    switch (pick(4)) {
        case 0:
            // The offset is added in 64 bits, and only the sum is turned into the stored form.
            return save::timeToStored(now + offsets[pick(static_cast<int>(std::size(offsets)))]);
        case 1:
            // Up to 299999 s back, about three and a half days, as if the player had left the game
            // recently.
            return save::timeToStored(now - pick(300000));
        case 2:
            return integer();
        default:
            return 0;
    }
}

std::string HostileStore::entryText() {
    static const char* const odd[] = {"",
                                      "=",
                                      "==",
                                      "=5",
                                      "7=",
                                      "-3=2",
                                      "4=-1",
                                      "x=y",
                                      "0=0=0",
                                      " 1=2",
                                      "99999999999=1",
                                      "3=99999999999"};
    // A quarter of the entries are odd ones. Some break the "fish=order" form, while
    // "99999999999=1" keeps to digits but does not fit in 32 bits.
    if (pick(4) == 0) return odd[pick(static_cast<int>(std::size(odd)))];
    // One fish number in three is drawn from 0 to 99999, the others from 0 to 44, which still runs
    // a little past the 41 rows used for the fish keys.
    const int fish = pick(3) == 0 ? static_cast<int>(random_() % 100000) : pick(45);
    // Order 0 gets a third of the draws to itself, so many entries share it. Nothing here keeps
    // the other orders distinct either.
    const int order = pick(3) == 0 ? 0 : pick(40);
    return std::to_string(fish) + "=" + std::to_string(order);
}

std::string HostileStore::slotText() {
    // The counts crowd around 25 and 30, the limits slotTextFault() accepts, with empty, tiny and
    // huge texts besides.
    const int counts[] = {0, 1, 24, 25, 26, 27, 28, 29, 30, 31, 60, 5000};
    const int count = counts[pick(static_cast<int>(std::size(counts)))];
    std::string text;
    // One text in eight is 200 random bytes, which may include zero bytes. The count drawn above
    // then goes unused.
    if (pick(8) == 0) {
        for (int i = 0; i < 200; ++i) text.push_back(static_cast<char>(random_()));
        return text;
    }
    for (int i = 0; i < count; ++i) {
        // One separator in twenty is doubled, leaving nothing between two plus signs.
        if (i > 0) text += pick(20) == 0 ? "++" : "+";
        text += entryText();
    }
    return text;
}

void HostileStore::fill(eng::Store& store, int64_t now) {
    for (const std::string& key : integerKeys()) store.setInt(key, integer());
    for (const std::string& key : calendarKeys()) store.setInt(key, calendarTime(now));
    store.setText("fishInfoStr", slotText());
    // Flushed last, when the integers, times and slot text have all been set.
    store.flush();
}

}  // namespace tidemew::reliability
