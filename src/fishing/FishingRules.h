#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/CsvTable.h"
#include "engine/Geometry.h"
#include "fishing/SlotState.h"

namespace tidemew::rules {

// --- time of day ---
// 0 morning (6-11), 1 day (12-15), 2 evening (16-18), 3 night (0-5, 19-23).
int periodOfHour(int hour);

// --- timer ---
// Seconds of a preset toggle by its tag (1-8); any other tag gives 45 minutes.
int presetSeconds(int tag);
// Seconds between two catches for a timer of `timerSeconds`; the electric reel halves it.
int catchInterval(int timerSeconds, bool reelOn);
// "HH:MM:SS" with hours not limited to two digits.
std::string timerText(int remainingSeconds);
// "%d" above 9, else "0%d".
std::string twoDigits(int value);
// One step of a custom-time arrow (tag 0-5) applied to the three fields; other tags do nothing.
void applyArrow(int tag, int& hours, int& minutes, int& seconds);

// --- time away ---
struct AwayTimes {
    double elapsed = 0;  // seconds since the timer started
    double paused = 0;   // seconds since the player left the scene
};
// The clamped elapsed and away times from the stored start and pause times.
AwayTimes awayTimes(int64_t now, int64_t startTime, int64_t pauseTime);
// Remaining seconds of the timer, cut toward zero.
int remainingAfter(int timerSeconds, double elapsed);

// --- catch choice ---
// 2 x (charm + plus-bait) + rod.
int luck(bool luckyCharm, int esaNum, int saoNum);
// Rarity level 0-5 for a draw in 0-9999.
int rarityLevel(int draw, int luck);
// Fish rows (ascending) the bait can catch at that level, treasures and the dried fish excluded.
std::vector<int> catchCandidates(const CsvTable& fishTable, int esaNum, int level);
// Fish rows 30-35 settle with a small tilt; the others with a large one.
float settleAngle(int fish, float r);
// The order of a new catch: occupied slots + 1.
int newCatchOrder(int slotCount, int freeCount);

// --- layout ---
// Where slot i rests, for the design size and the visible size.
eng::Vec2 slotPosition(int slot, eng::Size design, eng::Size visible);
eng::Vec2 catPosition(eng::Size visible);
// Exact-resting test of the hit test: a fish counts only on its slot position cut to integers.
bool restsOnSlot(eng::Vec2 spritePosition, eng::Vec2 slotPos);
// Strictly inside the 32 x 32 square around the sprite's position.
bool touchHits(eng::Vec2 spritePosition, eng::Vec2 touch);

// --- drying ---
// Occupied slots from oldest to newest: by order 1..slotCount, then by slot number.
std::vector<int> dryingOrder(const std::vector<SlotState>& slots);
// Full hours since the last timer ended (0 or negative while it runs).
int hoursSinceTimerEnd(int64_t now, int64_t startTime, int lastTimerSeconds);
// The slots that dry: list positions below `hours`; objects use their turn but do not dry.
std::vector<int> slotsToDry(const std::vector<int>& order, int hours,
                            const std::vector<bool>& slotHoldsFish);

// --- collection ---
// Coins for one collected catch.
int catchPrice(int rowPrice, bool dried, bool goldenHook);
// The fish-count achievements in the order they are tested: the one table both the catch and
// the settings screen's catch-up read.
struct CountAchievement {
    const char* name;  // as in "GotFishes300"
    int threshold;
    bool caughtUpOnSettings;  // the settings screen reports it silently once reached
};
const std::vector<CountAchievement>& countAchievements();
// The first row not yet reported whose threshold `total` reaches; -1 when none.
int nextCountAchievement(int total, const std::vector<bool>& reported);
// The rows the settings screen catches up on with `total` fish, in table order.
std::vector<const char*> countAchievementsToCatchUp(int total);

}  // namespace tidemew::rules
