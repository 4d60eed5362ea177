/*
 * Fills the shared six-slot gallery with 24 numbered pictures and locks or unlocks each one from
 * the story clear record. The constructor makes the title, the paging and the slot buttons once;
 * pageChangeCallback then dresses them again for every page. It also stores the item's index in
 * the button's tag, from which btnObjectCallback works out which picture to save.
 */
#include "extras/Wallpaper.h"

#include "core/Commands.h"
#include "engine/Engine.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
const char* kSavedText =
    "本体の「ギャラリー」アプリに\n画像を保存しました。\n（機種によってアプリ名が違う場合があります"
    "）";
}

std::shared_ptr<Wallpaper> Wallpaper::create() {
    return std::make_shared<Wallpaper>();
}

Wallpaper::Wallpaper() : Gallery("wallpaper", 24) {
    title_ = listContainer_->add(
        eng::Sprite::create(ui::inLanguage("wallpaper_title_1.png", languageCode_)));
    title_->setPosition(0, 144);
    // Unlike the character gallery's, this label sits at the container's base level.
    addPaging({-88.5f, -148}, {0, -148}, 0);
    for (int s = 0; s < kItemsPerPage; ++s) {
        // These pictures only serve to create the buttons; pageChangeCallback replaces them with
        // the page's own.
        addSlotButton(s, "common_btn_wallpaper_character_off.png",
                      "common_btn_wallpaper_character_on.png");
    }
    // Must come last, as it uses the title, the label and the slot buttons made above. Called from
    // this constructor, it runs Wallpaper's own version.
    pageChangeCallback();
}

// Index 0 of both arrays stays at zero, because the stories count from 1. The record is read again
// on each page change, so a page reflects the save as it is then.
ClearRecord Wallpaper::readClearRecord() {
    ClearRecord r;
    for (int c = 1; c <= 5; ++c) {
        r.clearStoryAchievement[c] = save::achievement(ui::format("ClearStory%d", c));
        r.clearTotal[c] = save::storyClearTotal(c);
    }
    r.clearAllAchievement = save::achievement("ClearAllStory");
    r.numberOfAllClear = save::numberOfAllClear();
    return r;
}

void Wallpaper::pageChangeCallback() {
    refreshPageLabel();
    const WallpaperPageLook& look = wallpaperPageLook(pageIndex_);
    title_->setTexture(ui::inLanguage(look.title, languageCode_));
    ClearRecord record = readClearRecord();
    const char* lang = languageCode_.c_str();
    for (int s = 0; s < kItemsPerPage; ++s) {
        // The index runs through all pages: page 2, slot 3 gives 6 * 2 + 3 = 15, shown with
        // wallpaper_thumb_16.png.
        int d = kItemsPerPage * pageIndex_ + s;
        eng::MenuItemImage* button = slotButtons_[s];
        button->setVisible(true);
        button->setTag(d);
        button->setNormalImage(look.buttonNormal);
        button->setSelectedImage(look.buttonSelected);
        bool unlocked = wallpaperUnlocked(pageIndex_, s, record);
        // A locked slot stays visible but is disabled, and its picture is numbered by slot (1 to
        // 6), not by item.
        button->setEnabled(unlocked);
        if (unlocked) {
            setSlotPictures(s, ui::format("wallpaper_thumb_%d.png", d + 1),
                            ui::format("wallpaper_img_download_on_%s.png", lang));
        } else {
            setSlotPictures(s, ui::format(look.lockedPattern, s + 1, lang),
                            ui::format("wallpaper_img_download_off_%s.png", lang));
        }
    }
}

void Wallpaper::btnObjectCallback(eng::MenuItem* sender) {
    ui::playClick();
    // The tag counts from 0 and the pictures from 1, so tag 15 saves number 16, the one its
    // thumbnail shows.
    int number = sender->tag() + 1;
    cmd::send(cmd::savePhoto(number));
    cmd::send(cmd::gaViewWallpaperDl(number));
    cmd::dialog("", ui::localText(languageCode_, kSavedText,
                                  "The picture was saved to your photos.\n(The app may have "
                                  "another name on your device.)"));
}

}  // namespace tidemew
