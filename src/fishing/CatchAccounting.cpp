/*
 * Works out which catch moments a replay or a live tick still has to handle, using plain seconds
 * and no stored state.
 */
#include "fishing/CatchAccounting.h"

#include <algorithm>

namespace tidemew::rules {

namespace {
constexpr int64_t kLongestAway = 216000;  // 60 hours
}  // namespace

int64_t clampedElapsed(int64_t now, int64_t start) {
    if (now <= start) return 0;
    // Compared before subtracting, so that no pair of 64-bit times can overflow.
    if (now - kLongestAway > start) return kLongestAway;
    return now - start;
}

bool isUnaccountedMoment(int elapsed, int lastAccounted, int interval, int length) {
    if (interval <= 0 || elapsed <= 0 || elapsed > length) return false;
    return elapsed > lastAccounted && elapsed % interval == 0;
}

std::vector<int> catchMomentsToReplay(int64_t start, int lastAccounted, int64_t now, int interval,
                                      int length) {
    std::vector<int> moments;
    if (interval <= 0) return moments;
    const int64_t last = std::min<int64_t>(clampedElapsed(now, start), length);
    // The division finds the first multiple past lastAccounted: with an interval of 45, both 90
    // and 100 lead to 135. The loop counts in 64 bits so that stepping past the end cannot
    // overflow an int.
    const int from = std::max(lastAccounted, 0) / interval + 1;
    for (int64_t k = int64_t{from} * interval; k <= last; k += interval) {
        moments.push_back(static_cast<int>(k));
    }
    return moments;
}

int accountedAfterReplay(int64_t start, int lastAccounted, int64_t now, int length) {
    // Capped at the timer's end: 500 seconds into a 300-second timer gives 300.
    const int64_t reached = std::min<int64_t>(clampedElapsed(now, start), std::max(length, 0));
    return std::max<int>(lastAccounted, static_cast<int>(reached));
}

int accountedBeforeLeaving(double elapsed, double away) {
    // Each time is cut to whole seconds first. Elapsed 100 and away 40 give 59, so second 60 is
    // still open to the replay.
    const int left = static_cast<int>(elapsed) - static_cast<int>(away);
    return std::max(left - 1, 0);
}

}  // namespace tidemew::rules
