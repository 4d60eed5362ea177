/*
 * Shows one guide, chosen by category, as a series of pictures with arrows, a page label and a
 * Back button. The constructor builds the whole screen once. After that the arrow handlers change
 * currentPage_ and call pageChangeCallback, which updates the label and puts a new texture on the
 * same sprite instead of building a new one. Back replaces the scene with a new how-to menu.
 */
#include "extras/HowTo.h"

#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "ui/Paging.h"
#include "ui/Screen.h"

namespace tidemew {

std::shared_ptr<HowTo> HowTo::create(int category) {
    return std::make_shared<HowTo>(category);
}

HowTo::HowTo(int k) : category_(k) {
    cmd::send(cmd::gaViewHowto(category_));
    float w = visibleSize_.width;
    float h = visibleSize_.height;
    globalMenu_ = add(GlobalMenu::create(0, false), 10);
    add(eng::Sprite::create("common_bg_1.png"), 0)->setPosition(w / 2, h / 2);

    pageCount_ = pageCountFor(category_);
    currentPage_ = 0;
    itemsPerPage_ = 1;
    container_ = add(eng::Node::create());
    // The title, menu, label and pictures are placed relative to this point, 64 above the screen
    // centre, so the title at 154 ends up 218 above it.
    container_->setPosition(w / 2, h / 2 + 64);
    container_->add(eng::Sprite::create(ui::inLanguage("howto_title_2.png", languageCode_)), 10)
        ->setPosition(0, 154);

    auto menu = eng::Menu::create();
    auto right = menu->add(ui::imageButton("common_btn_list_arrow_right_off.png",
                                           "common_btn_list_arrow_right_on.png",
                                           [this](eng::MenuItem* s) { btnNextCallback(s); }));
    right->setPosition(145, 0);
    auto left = menu->add(ui::imageButton("common_btn_list_arrow_left_off.png",
                                          "common_btn_list_arrow_left_on.png",
                                          [this](eng::MenuItem* s) { btnPrevCallback(s); }));
    left->setPosition(-145, 0);
    menu->add(ui::imageButton(ui::withLanguage("shop_btn_prev_off_%s.png", languageCode_),
                              ui::withLanguage("shop_btn_prev_on_%s.png", languageCode_),
                              [this](eng::MenuItem* s) { btnBackCallback(s); }))
        ->setPosition(-98, -170);
    container_->addChild(menu);
    pageLabel_ = container_->add(
        eng::Label::create(ui::format("%d/%d", currentPage_ + 1, pageCount_), "Arial", 16), 10);
    pageLabel_->setPosition(0, -170);
    // One page needs no paging, so category 3 (1 >= 1) hides these three while category 1 (1 >= 4)
    // keeps them. They are hidden rather than left out, so pageLabel_ can still be used by
    // pageChangeCallback.
    if (itemsPerPage_ >= pageCount_) {
        right->setVisible(false);
        left->setVisible(false);
        pageLabel_->setVisible(false);
    }
    container_->addChild(eng::Sprite::create("howto_window_bg.png"));
    pagePictures_.push_back(container_->add(eng::Sprite::create(pagePicture(0))));
}

// Pages count from 0 in the code but from 1 in the picture names: category 1, page 0 and language
// "en" give howto_page_1_1_en.png.
std::string HowTo::pagePicture(int page) const {
    return ui::format("howto_page_%d_%d_%s.png", category_, page + 1, languageCode_.c_str());
}

void HowTo::pageChangeCallback() {
    pageLabel_->setString(ui::format("%d/%d", currentPage_ + 1, pageCount_));
    for (size_t slot = 0; slot < pagePictures_.size(); ++slot) {
        // The vector holds one sprite and itemsPerPage_ is 1, so page equals currentPage_ here;
        // that is why the texture can be picked by currentPage_.
        int page = static_cast<int>(slot) + itemsPerPage_ * currentPage_;
        bool shown = page < pageCount_;
        pagePictures_[slot]->setVisible(shown);
        if (shown) pagePictures_[slot]->setTexture(pagePicture(currentPage_));
    }
}

void HowTo::btnPrevCallback(eng::MenuItem*) {
    ui::playClick();
    currentPage_ = ui::prevPage(currentPage_, pageCount_);
    pageChangeCallback();
}

void HowTo::btnNextCallback(eng::MenuItem*) {
    ui::playClick();
    currentPage_ = ui::nextPage(currentPage_, pageCount_);
    pageChangeCallback();
}

void HowTo::btnBackCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::HowToTop));
}

}  // namespace tidemew
