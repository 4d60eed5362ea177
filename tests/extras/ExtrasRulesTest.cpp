/*
 * Pins down which wallpapers a clear record opens, addressed by page and slot, and which image
 * names each page uses. Slot 0 follows the all-clear fields, while the other slot tried, 3,
 * follows its own entries in the per-story arrays.
 */
#include <gtest/gtest.h>

#include "extras/WallpaperRules.h"

namespace tidemew {
namespace {

TEST(WallpaperUnlock, FreshGameUnlocksOnlyTheFirstWallpaper) {
    ClearRecord fresh;
    for (int p = 0; p < 4; ++p) {
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(wallpaperUnlocked(p, s, fresh), p == 0 && s == 0) << p << "," << s;
        }
    }
}

// The record is built up step by step, so each check depends on the assignments before it.
TEST(WallpaperUnlock, FollowsClearsAndTotals) {
    ClearRecord r;
    r.clearStoryAchievement[3] = 100;
    EXPECT_TRUE(wallpaperUnlocked(0, 3, r));
    EXPECT_FALSE(wallpaperUnlocked(0, 2, r));
    EXPECT_FALSE(wallpaperUnlocked(1, 3, r));  // needs a clear after the all-clear
    r.clearTotal[3] = 1;
    EXPECT_TRUE(wallpaperUnlocked(1, 3, r));
    EXPECT_FALSE(wallpaperUnlocked(2, 3, r));
    // Page 3 opens with a total of 3, while a total of 1 opened page 1 but not page 2.
    r.clearTotal[3] = 3;
    EXPECT_TRUE(wallpaperUnlocked(3, 3, r));

    EXPECT_FALSE(wallpaperUnlocked(1, 0, r));
    r.clearAllAchievement = 100;
    EXPECT_TRUE(wallpaperUnlocked(1, 0, r));
    EXPECT_FALSE(wallpaperUnlocked(2, 0, r));
    r.numberOfAllClear = 1;
    EXPECT_TRUE(wallpaperUnlocked(2, 0, r));
    EXPECT_FALSE(wallpaperUnlocked(3, 0, r));
    r.numberOfAllClear = 2;
    EXPECT_TRUE(wallpaperUnlocked(3, 0, r));
}

TEST(WallpaperUnlock, OutOfRangeIsLocked) {
    ClearRecord r;
    // Full story achievements keep missing story progress from being the reason for a refusal.
    r.clearStoryAchievement.fill(100);
    EXPECT_FALSE(wallpaperUnlocked(4, 0, r));
    EXPECT_FALSE(wallpaperUnlocked(0, 6, r));
    EXPECT_FALSE(wallpaperUnlocked(-1, 0, r));
}

TEST(WallpaperLook, AlternatesWallpapersAndIcons) {
    // Even pages use the wallpaper names and odd pages the icon names. The patterns come back with
    // %d and %s still unfilled.
    EXPECT_STREQ(wallpaperPageLook(0).lockedPattern, "wallpaper_lock_%d_%s.png");
    EXPECT_STREQ(wallpaperPageLook(1).lockedPattern, "wallpaper_lock_icon_%d_%s.png");
    EXPECT_STREQ(wallpaperPageLook(2).title, "wallpaper_title_1.png");
    EXPECT_STREQ(wallpaperPageLook(3).buttonNormal, "common_btn_icon_character_off.png");
}

}  // namespace
}  // namespace tidemew
