#pragma once
#include <array>
#include <string>

namespace tidemew {

// What the wallpaper gallery's unlock rule reads from the store.
struct ClearRecord {
    std::array<int, 6> clearStoryAchievement{};  // index 1-5: "achievement_ClearStory%d"
    std::array<int, 6> clearTotal{};             // index 1-5: "story%dClearTotalNum"
    int clearAllAchievement = 0;                 // "achievement_ClearAllStory"
    int numberOfAllClear = 0;                    // "NumberOfAllClear"
};

// Whether slot s (0-5) of page p (0-3) is unlocked.
bool wallpaperUnlocked(int page, int slot, const ClearRecord& r);

// Pages 0 and 2 hold wallpapers, pages 1 and 3 icons: the title, the slot button pictures and the
// locked picture differ.
struct WallpaperPageLook {
    const char* title;
    const char* buttonNormal;
    const char* buttonSelected;
    const char* buttonDisabled;
    const char* lockedPattern;  // "%d" = slot + 1, "%s" = language code
};
const WallpaperPageLook& wallpaperPageLook(int page);

}  // namespace tidemew
