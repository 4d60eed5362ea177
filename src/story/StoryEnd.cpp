/*
 * Records a story's clear, shows its ending picture and leads back to the index screen. The
 * constructor saves the clear before it builds anything, and schedules the ending sound for two
 * seconds later. A touch on the cover button changes the scene and then raises the dialogs.
 * allClearFlag_ links the two halves: it remembers that this very visit brought the first
 * all-clear, which the store alone can no longer tell once the achievement is marked.
 */
#include "story/StoryEnd.h"

#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "save/SaveKeys.h"
#include "story/ClearRules.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kCharas = 5;
constexpr float kSoundDelay = 2.0f;
constexpr const char* kEndingSound = "sound/se_ed.mp3";
// One name serves the host's achievement and the store key, "achievement_ClearAllStory"; the two
// uses must agree.
const char* const kAllClear = "ClearAllStory";
const char* const kWallpaperTitle = "恭喜！";
const char* const kWallpaperText = "在Tidemew的“壁纸·图标”\n界面中追加了全新的图片！";
const char* const kAllClearTitle = "恭喜全通！";
const char* const kAllClearText =
    "通关后也可以像以前一样进行「钓鱼」与送礼，\n请悠闲游戏♪\n\n★ 作者的请求 ★\n"
    "觉得很开心的玩家，方便的话请打分！\n这会鼓励我们开发下部作品和进行更新。";
const char* const kWallpaperTitleEnglish = "Congratulations!";
const char* const kWallpaperTextEnglish = "New pictures were added to\n\"Wallpapers\" in Tidemew!";
const char* const kAllClearTitleEnglish = "You cleared every story!";
const char* const kAllClearTextEnglish =
    "You can keep fishing and giving presents\njust as before. Enjoy the calm ♪\n\n"
    "★ A request from the makers ★\nIf you had fun, please rate the game!\n"
    "It cheers us on to new games and updates.";

// Reads the store, so the current story must be saved as cleared before the call; otherwise the
// fifth clear would miss itself.
bool allStoriesCleared() {
    for (int c = 1; c <= kCharas; ++c) {
        if (save::storyClear(c) != 1) return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<StoryEnd> StoryEnd::create(int chara) {
    return std::make_shared<StoryEnd>(chara);
}

StoryEnd::StoryEnd(int c) {
    chara_ = c;
    allClearFlag_ = false;
    cmd::send(cmd::gaViewStoryEnd(c));
    recordClear();
    eng::audio().stopMusic();
    eng::audio().end();
    const eng::Vec2 centre(visibleOrigin_.x + visibleSize_.width / 2,
                           visibleOrigin_.y + visibleSize_.height / 2);
    auto picture = eng::Sprite::create(
        ui::inLanguage(story::endingPicture(c, save::scriptNumber()), languageCode_));
    picture->setPosition(centre);
    add(std::move(picture), 0);
    auto cover = ui::imageButton("common_btn_cover.png", "common_btn_cover.png",
                                 [this](eng::MenuItem* s) { btnBackCallback(s); });
    cover->setPosition(centre);
    auto menu = eng::Menu::create();
    coverButton_ = menu->add(std::move(cover));
    add(std::move(menu));
    scheduleOnce([this](float) { seFunction(); }, kSoundDelay, "seFunction");
}

// The clear is recorded before the picture shows, so closing the app keeps it.
void StoryEnd::recordClear() {
    save::setStoryClear(chara_, 1);
    // Must be read before the mark is set below, or the first all-clear would pass for a repeat.
    const bool allClearReported = save::isAchievementReported(kAllClear);
    cmd::reportAchievement(ui::format("ClearStory%d", chara_), true);
    // With stories 1 to 4 cleared, ending story 5 gives firstAllClear and moves no counter. Ending
    // any story after that adds 1 to both counters.
    const story::ClearOutcome outcome = story::clearOutcome(allClearReported, allStoriesCleared());
    if (outcome.countAllClear) save::addNumberOfAllClear(1);
    if (outcome.countCharaClear) save::addStoryClearTotal(chara_, 1);
    if (!outcome.firstAllClear) return;
    cmd::send(cmd::setAchievement(kAllClear, true));
    // Storing the mark as well as telling the host makes the next ending take the repeat branch.
    save::setAchievementReported(kAllClear);
    allClearFlag_ = true;
}

void StoryEnd::seFunction() {
    eng::audio().playEffect(kEndingSound);
}

void StoryEnd::btnBackCallback(eng::MenuItem* /*sender*/) {
    // Hidden before the scene change starts, so the button is not left on screen to start another.
    coverButton_->setVisible(false);
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Index));
    // On the first all-clear this already reads true, while the character's total was not raised
    // and may be 0. Without allClearFlag_ the wallpaper notice would then be skipped.
    const bool allClearReported = save::isAchievementReported(kAllClear);
    if (story::announcesWallpapers(allClearReported, save::storyClearTotal(chara_),
                                   allClearFlag_)) {
        cmd::dialog(ui::localText(languageCode_, kWallpaperTitle, kWallpaperTitleEnglish),
                    ui::localText(languageCode_, kWallpaperText, kWallpaperTextEnglish));
    }
    // At the first all-clear both dialogs are requested, the wallpaper one first.
    if (allClearFlag_)
        cmd::dialog(ui::localText(languageCode_, kAllClearTitle, kAllClearTitleEnglish),
                    ui::localText(languageCode_, kAllClearText, kAllClearTextEnglish));
}

}  // namespace tidemew
