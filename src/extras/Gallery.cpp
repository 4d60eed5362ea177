/*
 * Lays out a paged grid of buttons, three to a row, each with a picture and a name plate, inside
 * one container that a subclass can hide as a whole. A subclass calls addPaging and fills the
 * slots with addSlotButton and setSlotPictures. The arrows change the shared page index and then
 * call pageChangeCallback, where the subclass updates what it shows.
 */
#include "extras/Gallery.h"

#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "ui/Paging.h"
#include "ui/Screen.h"

namespace tidemew {

// Slots run left to right, then down, relative to the list container: slot 0 is at (-84, 64), slot
// 4 in the middle of the second row at (0, -64).
eng::Vec2 Gallery::slotButtonPosition(int slot) {
    int column = slot % 3;
    int row = slot / 3;
    return {84.0f * column - 84, -128.0f * row + 64};
}

eng::Vec2 Gallery::slotPicturePosition(int slot) {
    return slotButtonPosition(slot) + eng::Vec2(-1.5f, 1.5f);
}

// Same grid as the buttons but 48 lower, so slot 4's plate is at (0, -112).
eng::Vec2 Gallery::slotPlatePosition(int slot) {
    int column = slot % 3;
    int row = slot / 3;
    return {84.0f * column - 84, -128.0f * row + 16};
}

Gallery::Gallery(const std::string& viewName, int count) : itemCount_(count) {
    cmd::send(cmd::gaView(viewName));
    // Rounds up so that a partly filled last page counts: at 6 per page, 7 items would make 2
    // pages.
    pageCount_ = (itemCount_ + kItemsPerPage - 1) / kItemsPerPage;
    globalMenu_ = add(GlobalMenu::create(0, false), 10);
    add(eng::Sprite::create("common_bg_1.png"), 0)
        ->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    listContainer_ = add(eng::Node::create());
    listContainer_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 54);
}

void Gallery::addPaging(eng::Vec2 backAt, eng::Vec2 labelAt, int labelZ) {
    auto menu = eng::Menu::create();
    rightArrow_ =
        menu->add(ui::imageButton("book_btn_arrow_right_off.png", "book_btn_arrow_right_on.png",
                                  [this](eng::MenuItem* s) { btnNextCallback(s); }));
    rightArrow_->setPosition(145, 0);
    leftArrow_ =
        menu->add(ui::imageButton("book_btn_arrow_left_off.png", "book_btn_arrow_left_on.png",
                                  [this](eng::MenuItem* s) { btnPrevCallback(s); }));
    leftArrow_->setPosition(-145, 0);
    auto back =
        menu->add(ui::imageButton(ui::withLanguage("shop_btn_prev_off_%s.png", languageCode_),
                                  ui::withLanguage("shop_btn_prev_on_%s.png", languageCode_),
                                  [this](eng::MenuItem* s) { btnBackCallback(s); }));
    back->setPosition(backAt);
    listContainer_->addChild(menu);
    pageLabel_ = listContainer_->add(eng::Label::create("", "Arial", 16), labelZ);
    pageLabel_->setPosition(labelAt);
    // Must come after the label is created, since it writes the first text into it.
    refreshPageLabel();
    // With everything on one page there is nothing to turn.
    bool paged = itemCount_ > kItemsPerPage;
    rightArrow_->setVisible(paged);
    leftArrow_->setVisible(paged);
    pageLabel_->setVisible(paged);
}

eng::MenuItemImage* Gallery::addSlotButton(int slot, const std::string& normal,
                                           const std::string& selected) {
    auto menu = eng::Menu::create();
    auto button = menu->add(
        ui::imageButton(normal, selected, [this](eng::MenuItem* s) { btnObjectCallback(s); }));
    // The tag is the place on the page, not the item's number in the whole gallery.
    button->setTag(slot);
    button->setPosition(slotButtonPosition(slot));
    listContainer_->addChild(menu);
    slotButtons_[slot] = button;
    return button;
}

void Gallery::setSlotPictures(int slot, const std::string& picture, const std::string& plate) {
    // Old sprites leave the container first, so filling a slot again replaces its pictures instead
    // of stacking new ones on top.
    if (slotPictures_[slot] != nullptr) slotPictures_[slot]->removeFromParent();
    if (slotPlates_[slot] != nullptr) slotPlates_[slot]->removeFromParent();
    slotPictures_[slot] = listContainer_->add(eng::Sprite::create(picture));
    slotPictures_[slot]->setPosition(slotPicturePosition(slot));
    slotPlates_[slot] = listContainer_->add(eng::Sprite::create(plate));
    slotPlates_[slot]->setPosition(slotPlatePosition(slot));
}

// Needs addPaging to have made the label. The index counts from 0 and the text from 1, so index 0
// of 2 pages reads "1/2".
void Gallery::refreshPageLabel() {
    pageLabel_->setString(ui::format("%d/%d", pageIndex_ + 1, pageCount_));
}

void Gallery::btnPrevCallback(eng::MenuItem*) {
    ui::playClick();
    // The index moves before the callback, so the subclass already sees the new page there.
    pageIndex_ = ui::prevPage(pageIndex_, pageCount_);
    pageChangeCallback();
}

void Gallery::btnNextCallback(eng::MenuItem*) {
    ui::playClick();
    pageIndex_ = ui::nextPage(pageIndex_, pageCount_);
    pageChangeCallback();
}

void Gallery::btnBackCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Setting));
}

}  // namespace tidemew
