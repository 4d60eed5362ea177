/*
 * Collects the fishing rules as functions that work only on their arguments, with no scene or save
 * access. They cover timer lengths and texts, time away, the draw of a catch, the layout of the
 * slots, drying, prices and the fish-count achievements. Some feed each other: luck shifts the
 * limits in rarityLevel, whose level selects the rows in catchCandidates, and dryingOrder with
 * hoursSinceTimerEnd supplies what slotsToDry needs.
 */
#include "fishing/FishingRules.h"

#include <cmath>
#include <cstdio>

#include "engine/TimeMath.h"
#include "fishing/SlotText.h"

namespace tidemew::rules {

namespace {
constexpr int kLongestAway = 216000;  // 60 hours
}  // namespace

// Periods are 0 for 6-11, 1 for 12-15, 2 for 16-18 and 3 for everything else, so the night spans
// midnight without a test of its own.
int periodOfHour(int hour) {
    if (hour >= 6 && hour <= 11) return 0;
    if (hour >= 12 && hour <= 15) return 1;
    if (hour >= 16 && hour <= 18) return 2;
    return 3;
}

int presetSeconds(int tag) {
    switch (tag) {
        case 1:
            return 180;
        case 2:
            return 600;
        case 3:
            return 900;
        case 4:
            return 1800;
        case 6:
            return 3600;
        case 7:
            return 14400;
        case 8:
            return 28800;
        default:
            // Tag 5 has no case and lands here with every unknown tag: 45 minutes.
            return 2700;
    }
}

// A thirtieth of the timer, held between 30 and 120 seconds; the reel halves the result and both
// limits. 2700 seconds give 90, or 45 with the reel; 180 would give 6 and is raised to 30, and
// 14400 would give 480 and is cut to 120.
int catchInterval(int timerSeconds, bool reelOn) {
    const int b = reelOn ? 2 : 1;
    const int raw = timerSeconds / 30 / b;
    if (raw < 30 / b) return 30 / b;
    if (raw > 120 / b) return 120 / b;
    return raw;
}

std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, value > 9 ? "%d" : "0%d", value);
    return buffer;
}

// Takes the seconds off first so that the minutes divide evenly: 3725 leaves 5 seconds and 62
// minutes, shown as 01:02:05.
std::string timerText(int remainingSeconds) {
    const int s = remainingSeconds % 60;
    const int m = (remainingSeconds - s) / 60;
    return twoDigits(m / 60) + ":" + twoDigits(m % 60) + ":" + twoDigits(s);
}

// Even tags raise and odd tags lower one field. Each field wraps on its own with no carry: 59
// minutes go to 0 and the hours stay as they are.
void applyArrow(int tag, int& hours, int& minutes, int& seconds) {
    switch (tag) {
        case 0:
            hours = hours > 22 ? 0 : hours + 1;
            break;
        case 1:
            hours = hours > 0 ? hours - 1 : 23;
            break;
        case 2:
            minutes = minutes > 58 ? 0 : minutes + 1;
            break;
        case 3:
            minutes = minutes > 0 ? minutes - 1 : 59;
            break;
        case 4:
            seconds = seconds > 58 ? 0 : seconds + 1;
            break;
        case 5:
            seconds = seconds > 0 ? seconds - 1 : 59;
            break;
        default:
            break;
    }
}

AwayTimes awayTimes(int64_t now, int64_t startTime, int64_t pauseTime) {
    AwayTimes t;
    t.elapsed = static_cast<double>(eng::timemath::sub(now, startTime));
    t.paused = static_cast<double>(eng::timemath::sub(now, pauseTime));
    // A start or pause time ahead of now, as after the clock was set back, counts as no time at
    // all.
    if (t.elapsed < 0) t.elapsed = 0;
    if (t.paused < 0) t.paused = 0;
    if (t.elapsed > kLongestAway) {
        // The whole timer is replayed; the drying count stops growing.
        t.elapsed = kLongestAway;
        // One second less than elapsed, so the pause still falls after the timer's start.
        t.paused = kLongestAway - 1;
    } else if (t.paused > t.elapsed) {
        t.paused = 0;  // left before this timer started: no time away for it
    }
    return t;
}

// Goes below zero once the timer has run out: 600 seconds with 700 elapsed give -100.
int remainingAfter(int timerSeconds, double elapsed) {
    return static_cast<int>(static_cast<double>(timerSeconds) - elapsed);
}

int luck(bool luckyCharm, int esaNum, int saoNum) {
    const int c = luckyCharm ? 1 : 0;
    const int p = esaNum > 4 ? 1 : 0;
    return 2 * (c + p) + saoNum;
}

// The limits rise from level 5 down, so the first match is the highest level the draw reaches.
// More luck widens every band: a draw of 200 is level 3 at luck 0 (limit 150 for level 4), but
// level 4 at luck 4 (limit 230).
int rarityLevel(int draw, int luck) {
    if (draw <= 50 + 8 * luck) return 5;
    if (draw <= 150 + 20 * luck) return 4;
    if (draw <= 350 + 36 * luck) return 3;
    if (draw <= 700 + 56 * luck) return 2;
    if (draw <= 1300 + 80 * luck) return 1;
    return 0;
}

std::vector<int> catchCandidates(const CsvTable& fishTable, int esaNum, int level) {
    std::vector<int> rows;
    for (size_t i = 0; i < fishTable.size(); ++i) {
        if (fishTable.number(i, "rare") != level || fishTable.number(i, "ex") != 0) continue;
        // The bait column may list several numbers joined by "+", and one match is enough. The
        // break keeps a row that names the same bait twice from being added twice.
        for (const std::string& bait : splitText(fishTable.text(i, "esa"), "+")) {
            if (leadingInt(bait) != esaNum) continue;
            rows.push_back(static_cast<int>(i));
            break;
        }
    }
    return rows;
}

// For r from 0 to 1 the angle runs from -45 to 45 degrees, but only from -10 to 10 for fish 30 to
// 35.
float settleAngle(int fish, float r) {
    if (fish >= 30 && fish <= 35) return r * 20.0f - 10.0f;
    return r * 90.0f - 45.0f;
}

// With 10 slots and 7 free, 3 are taken and the new catch becomes number 4.
int newCatchOrder(int slotCount, int freeCount) {
    return slotCount - freeCount + 1;
}

eng::Vec2 slotPosition(int slot, eng::Size design, eng::Size visible) {
    const int row = slot / 10;
    // Ten slots to a row, 32 apart; taking off 320 per row brings slot 10 back to the x of slot 0.
    const float x = (design.width - 320.0f) / 2.0f + 16.0f + 32.0f * slot - 320.0f * row;
    const float y = (visible.height - 64.0f - 64.0f - 52.0f) / 2.0f + 100.0f - 32.0f - 32.0f * row -
                    ((design.height - 480.0f) / 2.0f) / 2.0f;
    return {x, y};
}

eng::Vec2 catPosition(eng::Size visible) {
    return {visible.width / 2.0f, (visible.height - 64.0f - 64.0f - 52.0f) / 2.0f + 116.0f};
}

// Compares with the slot's coordinates cut to whole numbers, so a slot at 100.5 matches only a
// sprite at exactly 100.
bool restsOnSlot(eng::Vec2 spritePosition, eng::Vec2 slotPos) {
    return spritePosition.x == std::trunc(slotPos.x) && spritePosition.y == std::trunc(slotPos.y);
}

bool touchHits(eng::Vec2 p, eng::Vec2 touch) {
    // A square of 16 to each side with its edges left out: for x = 100 a touch at 115 hits and one
    // at 116 misses.
    return p.x - 16 < touch.x && touch.x < p.x + 16 && p.y - 16 < touch.y && touch.y < p.y + 16;
}

std::vector<int> dryingOrder(const std::vector<SlotState>& slots) {
    std::vector<int> order;
    const int count = static_cast<int>(slots.size());
    // Collects the slots by rising order number. Numbers outside 1 to count are skipped, and slots
    // that share a number come out by slot index.
    for (int o = 1; o <= count; ++o) {
        for (int i = 0; i < count; ++i) {
            if (slots[i].occupied && slots[i].order == o) order.push_back(i);
        }
    }
    return order;
}

int hoursSinceTimerEnd(int64_t now, int64_t startTime, int lastTimerSeconds) {
    double elapsed = static_cast<double>(eng::timemath::sub(now, startTime));
    if (elapsed < 0) elapsed = 0;
    if (elapsed > kLongestAway) elapsed = kLongestAway;
    // Negative while the timer still runs, and the division rounds toward zero, so half an hour
    // before the end gives 0. A 1800-second timer started 9500 seconds ago gives 7700 / 3600 = 2.
    const int sinceEnd = static_cast<int>(elapsed - static_cast<double>(lastTimerSeconds));
    return sinceEnd / 3600;
}

std::vector<int> slotsToDry(const std::vector<int>& order, int hours,
                            const std::vector<bool>& slotHoldsFish) {
    std::vector<int> dry;
    // One place in the order dries per hour, and a slot without fish still uses up its hour: order
    // 4, 1, 7 with 2 hours and no fish in slot 1 dries only slot 4. Zero or negative hours dry
    // nothing.
    for (int k = 0; k < static_cast<int>(order.size()) && k < hours; ++k) {
        const int slot = order[k];
        if (slot >= 0 && slot < static_cast<int>(slotHoldsFish.size()) && slotHoldsFish[slot]) {
            dry.push_back(slot);
        }
    }
    return dry;
}

int catchPrice(int rowPrice, bool dried, bool goldenHook) {
    // Drying wins over the hook: a dried fish is worth 0 even with the doubling.
    if (dried) return 0;
    return goldenHook ? rowPrice * 2 : rowPrice;
}

// Built once and handed out by reference. The row order matters, because nextCountAchievement
// matches its reported flags to the rows by index.
const std::vector<CountAchievement>& countAchievements() {
    // The first three are granted only by a catch, never caught up.
    static const std::vector<CountAchievement> table = {
        {"GotFishes1", 100, false},    {"GotFishes2", 1000, false},   {"GotFishes3", 5000, false},
        {"GotFishes300", 300, true},   {"GotFishes500", 500, true},   {"GotFishes777", 777, true},
        {"GotFishes1500", 1500, true}, {"GotFishes2000", 2000, true}, {"GotFishes2500", 2500, true},
        {"GotFishes3000", 3000, true}, {"GotFishes3500", 3500, true}, {"GotFishes4000", 4000, true},
        {"GotFishes4500", 4500, true},
    };
    return table;
}

std::vector<const char*> countAchievementsToCatchUp(int total) {
    std::vector<const char*> names;
    for (const CountAchievement& row : countAchievements()) {
        if (row.caughtUpOnSettings && total >= row.threshold) names.push_back(row.name);
    }
    return names;
}

// Returns one row per call, the first in table order that is reached and not yet reported, or -1
// if there is none. With 1200 fish and nothing reported it gives 0; with the first two reported it
// gives 3. Rows beyond the end of a short list count as not reported.
int nextCountAchievement(int total, const std::vector<bool>& reported) {
    const auto& table = countAchievements();
    for (size_t i = 0; i < table.size(); ++i) {
        const bool done = i < reported.size() && reported[i];
        if (!done && total >= table[i].threshold) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tidemew::rules
