/*
 * Decides what clearing a story or reaching a heart count leads to, from the arguments alone;
 * nothing is stored here, so applying an outcome is left to the caller.
 */
#include "story/ClearRules.h"

namespace tidemew::story {

std::string heartAchievement(int hearts, const std::array<bool, 5>& reported) {
    for (size_t k = 0; k < reported.size(); ++k) {
        // Levels run from 10 to 50: 20 hearts look at reported[1], while 21 match nothing.
        const int level = 10 * static_cast<int>(k + 1);
        if (hearts == level && !reported[k]) return "GotHearts" + std::to_string(level);
    }
    return {};
}

ClearOutcome clearOutcome(bool allClearReported, bool allFiveCleared) {
    ClearOutcome outcome;
    // The ending that completes the first all-clear raises neither counter.
    if (allClearReported) {
        outcome.countAllClear = allFiveCleared;
        outcome.countCharaClear = true;
        return outcome;
    }
    outcome.firstAllClear = allFiveCleared;
    return outcome;
}

bool announcesWallpapers(bool allClearReported, int charaClearTotal, bool firstAllClear) {
    if (!allClearReported || firstAllClear) return true;
    // The total must already include this clear, since 0 announces nothing.
    return charaClearTotal >= 1 && charaClearTotal <= 3;
}

std::string endingPicture(int chara, int scriptNumber) {
    const bool otherEnding = scriptNumber == 1 && (chara == 3 || chara == 5);
    return "story_" + std::to_string(chara) + (otherEnding ? "_ed_2.png" : "_ed.png");
}

int toggledScriptNumber(int scriptNumber) {
    return scriptNumber == 1 ? 0 : 1;
}

}  // namespace tidemew::story
