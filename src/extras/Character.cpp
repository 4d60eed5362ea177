/*
 * Shows the portraits as a grid of slot buttons and swaps that grid for a window with one large
 * picture. The constructor builds both at once and leaves the window and its dim layer hidden; the
 * two callbacks then only switch visibility, so either the list or the window is on view.
 */
#include "extras/Character.h"

#include "engine/Engine.h"
#include "ui/Screen.h"

namespace tidemew {

std::shared_ptr<Character> Character::create() {
    return std::make_shared<Character>();
}

Character::Character() : Gallery("character", 6) {
    listContainer_->add(eng::Sprite::create(ui::inLanguage("character_title.png", languageCode_)))
        ->setPosition(0, 144);
    addPaging({0, -148}, {0, -132}, 10);
    for (int s = 0; s < kItemsPerPage; ++s) {
        addSlotButton(s, "common_btn_wallpaper_character_off.png",
                      "common_btn_wallpaper_character_on.png");
        // Slots count from 0 and picture files from 1, so slot 0 shows character_thumb_1.png.
        setSlotPictures(s, ui::format("character_thumb_%d.png", s + 1),
                        ui::format("character_img_name_%d_%s.png", s + 1, languageCode_.c_str()));
    }
    dimLayer_ = add(ui::makeDimLayer(), 4);
    dimLayer_->setVisible(false);
    windowContainer_ = add(eng::Node::create(), 5);
    windowContainer_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 58);
    windowContainer_->setVisible(false);
    windowContainer_->addChild(eng::Sprite::create("character_window_bg.png"));
    // This picture is only a start value: btnObjectCallback sets the chosen texture before the
    // window becomes visible.
    windowPicture_ = windowContainer_->add(eng::Sprite::create("character_window_img_1_ja.png"));
    ui::addWindowCloseButton(windowContainer_, languageCode_,
                             [this](eng::MenuItem* s) { btnCloseCallback(s); });
}

void Character::pageChangeCallback() {
    refreshPageLabel();
}

void Character::btnObjectCallback(eng::MenuItem* sender) {
    ui::playClick();
    // The tag is the slot set by addSlotButton; slot 2 in "en" loads
    // character_window_img_3_en.png.
    windowPicture_->setTexture(
        ui::format("character_window_img_%d_%s.png", sender->tag() + 1, languageCode_.c_str()));
    listContainer_->setVisible(false);
    windowContainer_->setVisible(true);
    dimLayer_->setVisible(true);
}

void Character::btnCloseCallback(eng::MenuItem*) {
    ui::playClick();
    windowContainer_->setVisible(false);
    dimLayer_->setVisible(false);
    listContainer_->setVisible(true);
}

}  // namespace tidemew
