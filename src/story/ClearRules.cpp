/*
 * Works out what hearts and endings earn purely from the values passed in, without touching the
 * store. Callers such as StoryEnd read the keys first and save the outcome themselves.
 */
#include "story/ClearRules.h"

namespace tidemew::story {

const std::array<HeartCount, 5>& heartCounts() {
    static const std::array<HeartCount, 5> table = {{
        {10, "GotHearts10"},
        {20, "GotHearts20"},
        {30, "GotHearts30"},
        {40, "GotHearts40"},
        {50, "GotHearts50"},
    }};
    return table;
}

std::string heartAchievement(int hearts, const std::array<bool, 5>& reported) {
    const auto& table = heartCounts();
    for (size_t k = 0; k < table.size(); ++k) {
        if (hearts == table[k].hearts && !reported[k]) return table[k].name;
    }
    return {};
}

ClearOutcome clearOutcome(bool allClearReported, bool allFiveCleared) {
    ClearOutcome outcome;
    if (allClearReported) {
        // After the all-clear, an ending counts for its own character in any case, and towards the
        // overall count only while all five stories read as cleared.
        outcome.countAllClear = allFiveCleared;
        outcome.countCharaClear = true;
        return outcome;
    }
    outcome.firstAllClear = allFiveCleared;
    return outcome;
}

bool announcesWallpapers(bool allClearReported, int charaClearTotal, bool firstAllClear) {
    if (!allClearReported || firstAllClear) return true;
    // StoryEnd adds the current clear before asking, so the first one arrives as 1 and the fourth,
    // 4, is refused.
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
