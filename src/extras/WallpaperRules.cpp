/*
 * Decides from the clear record which gallery slots are open and which pictures a page uses. It
 * keeps no state that changes, so the same record gives the same answer.
 */
#include "extras/WallpaperRules.h"

namespace tidemew {

bool wallpaperUnlocked(int page, int slot, const ClearRecord& r) {
    // Also keeps the slot within the six-element arrays read below.
    if (page < 0 || page > 3 || slot < 0 || slot > 5) return false;
    if (slot == 0) {
        switch (page) {
            case 0:
                return true;
            case 1:
                return r.clearAllAchievement == 100;
            default:
                // Page 2 needs one full clear and page 3 needs two.
                return r.numberOfAllClear >= page - 1;
        }
    }
    if (page == 0) return r.clearStoryAchievement[slot] == 100;
    // Slot 3 of page 2 opens once story 3 has been cleared twice.
    return r.clearTotal[slot] >= page;
}

const WallpaperPageLook& wallpaperPageLook(int page) {
    static const WallpaperPageLook wallpapers{
        "wallpaper_title_1.png", "common_btn_wallpaper_character_off.png",
        "common_btn_wallpaper_character_on.png", "common_btn_wallpaper_character_off.png",
        "wallpaper_lock_%d_%s.png"};
    static const WallpaperPageLook icons{
        "wallpaper_title_2.png", "common_btn_icon_character_off.png",
        "common_btn_icon_character_on.png", "common_btn_icon_character_off.png",
        "wallpaper_lock_icon_%d_%s.png"};
    return page % 2 == 0 ? wallpapers : icons;
}

}  // namespace tidemew
