#include "extras/Gallery.h"

#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "ui/Paging.h"
#include "ui/Screen.h"

namespace tidemew {

eng::Vec2 Gallery::slotButtonPosition(int slot) {
    int column = slot % 3;
    int row = slot / 3;
    return {84.0f * column - 84, -128.0f * row + 64};
}

eng::Vec2 Gallery::slotPicturePosition(int slot) {
    return slotButtonPosition(slot) + eng::Vec2(-1.5f, 1.5f);
}

eng::Vec2 Gallery::slotPlatePosition(int slot) {
    int column = slot % 3;
    int row = slot / 3;
    return {84.0f * column - 84, -128.0f * row + 16};
}

Gallery::Gallery(const std::string& viewName, int count) : itemCount(count) {
    cmd::send(cmd::gaView(viewName));
    pageCount = (itemCount + kItemsPerPage - 1) / kItemsPerPage;
    globalMenu = add(GlobalMenu::create(0, false), 10);
    add(eng::Sprite::create("common_bg_1.png"), 0)
        ->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    listContainer = add(eng::Node::create());
    listContainer->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 54);
}

void Gallery::addPaging(eng::Vec2 backAt, eng::Vec2 labelAt, int labelZ) {
    auto menu = eng::Menu::create();
    rightArrow =
        menu->add(ui::imageButton("book_btn_arrow_right_off.png", "book_btn_arrow_right_on.png",
                                  [this](eng::MenuItem* s) { btnNextCallback(s); }));
    rightArrow->setPosition(145, 0);
    leftArrow =
        menu->add(ui::imageButton("book_btn_arrow_left_off.png", "book_btn_arrow_left_on.png",
                                  [this](eng::MenuItem* s) { btnPrevCallback(s); }));
    leftArrow->setPosition(-145, 0);
    auto back =
        menu->add(ui::imageButton(ui::withLanguage("shop_btn_prev_off_%s.png", languageCode),
                                  ui::withLanguage("shop_btn_prev_on_%s.png", languageCode),
                                  [this](eng::MenuItem* s) { btnBackCallback(s); }));
    back->setPosition(backAt);
    listContainer->addChild(menu);
    pageLabel = listContainer->add(eng::Label::create("", "Arial", 16), labelZ);
    pageLabel->setPosition(labelAt);
    refreshPageLabel();
    // With everything on one page there is nothing to turn.
    bool paged = itemCount > kItemsPerPage;
    rightArrow->setVisible(paged);
    leftArrow->setVisible(paged);
    pageLabel->setVisible(paged);
}

eng::MenuItemImage* Gallery::addSlotButton(int slot, const std::string& normal,
                                           const std::string& selected) {
    auto menu = eng::Menu::create();
    auto button = menu->add(
        ui::imageButton(normal, selected, [this](eng::MenuItem* s) { btnObjectCallback(s); }));
    button->setTag(slot);
    button->setPosition(slotButtonPosition(slot));
    listContainer->addChild(menu);
    slotButtons[slot] = button;
    return button;
}

void Gallery::setSlotPictures(int slot, const std::string& picture, const std::string& plate) {
    if (slotPictures[slot] != nullptr) slotPictures[slot]->removeFromParent();
    if (slotPlates[slot] != nullptr) slotPlates[slot]->removeFromParent();
    slotPictures[slot] = listContainer->add(eng::Sprite::create(picture));
    slotPictures[slot]->setPosition(slotPicturePosition(slot));
    slotPlates[slot] = listContainer->add(eng::Sprite::create(plate));
    slotPlates[slot]->setPosition(slotPlatePosition(slot));
}

void Gallery::refreshPageLabel() {
    pageLabel->setString(ui::format("%d/%d", pageIndex + 1, pageCount));
}

void Gallery::btnPrevCallback(eng::MenuItem*) {
    ui::playClick();
    pageIndex = ui::prevPage(pageIndex, pageCount);
    pageChangeCallback();
}

void Gallery::btnNextCallback(eng::MenuItem*) {
    ui::playClick();
    pageIndex = ui::nextPage(pageIndex, pageCount);
    pageChangeCallback();
}

void Gallery::btnBackCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Setting));
}

}  // namespace tidemew
