#pragma once
#include <array>
#include <string>

// Heart-count achievements, the clear counters of an ending, its announcements and picture,
// and the switch of the script set by the story reset.
namespace tidemew::story {

// The heart-count achievements, by the hearts that reach them: the one table the story top's
// grant and the settings screen's catch-up read.
struct HeartCount {
    int hearts;
    const char* name;  // as in "GotHearts10"
};
const std::array<HeartCount, 5>& heartCounts();

// The heart-count achievement granted on the story top with this many hearts, given which of
// the five are already reported (in table order); "" for none. Only an exact count grants, and
// at most one at a time.
std::string heartAchievement(int hearts, const std::array<bool, 5>& reported);

// What an ending changes, from whether the all-clear was reported before it and whether all
// five stories are now cleared.
struct ClearOutcome {
    bool countAllClear = false;    // "NumberOfAllClear" += 1
    bool countCharaClear = false;  // "story%dClearTotalNum" += 1
    bool firstAllClear = false;    // report "ClearAllStory"; the all-clear flag is set
};
ClearOutcome clearOutcome(bool allClearReported, bool allFiveCleared);

// Whether leaving the ending announces new wallpapers: before the all-clear, at the all-clear,
// and for a character's first three clears after it.
bool announcesWallpapers(bool allClearReported, int charaClearTotal, bool firstAllClear);

// The ending picture: set B has other endings for characters 3 and 5.
std::string endingPicture(int chara, int scriptNumber);

// "scriptNumber" after a story reset: 1 becomes 0, anything else 1.
int toggledScriptNumber(int scriptNumber);

}  // namespace tidemew::story
