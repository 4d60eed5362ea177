#pragma once
#include <cstdint>
#include <vector>

// Which catch moments of a fishing timer still have to be accounted for. A moment is a positive
// multiple of the catch interval within the timer; each yields at most one fish, whoever accounts
// for it first (the live tick or the replay when a fishing scene is built), so both keep the
// highest elapsed second already accounted with the timer and only ever look past it.
namespace tidemew::rules {

// Whole seconds from `start` to `now`: 0 when the start lies ahead, at most 60 hours.
int64_t clampedElapsed(int64_t now, int64_t start);

// The moments after `lastAccounted`, up to the elapsed time at `now` and the end of a timer of
// `length` seconds, ascending. Second 0 is never a moment; a clock gone back replays nothing.
std::vector<int> catchMomentsToReplay(int64_t start, int lastAccounted, int64_t now, int interval,
                                      int length);

// The highest second accounted once the replay at `now` is done; never lower than before.
int accountedAfterReplay(int64_t start, int lastAccounted, int64_t now, int length);

// The last second the player saw before leaving, for a replay that starts where the player left:
// `elapsed` and `away` as the time-away rule clamps them (whole seconds are taken). Seconds after
// it were neither ticked live nor replayed yet.
int accountedBeforeLeaving(double elapsed, double away);

// The tick's test at `elapsed` seconds: a catch moment no one has accounted for yet.
bool isUnaccountedMoment(int elapsed, int lastAccounted, int interval, int length);

}  // namespace tidemew::rules
