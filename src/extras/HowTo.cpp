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

HowTo::HowTo(int k) : category(k) {
    cmd::send(cmd::gaViewHowto(category));
    float w = visibleSize.width;
    float h = visibleSize.height;
    globalMenu = add(GlobalMenu::create(0, false), 10);
    add(eng::Sprite::create("common_bg_1.png"), 0)->setPosition(w / 2, h / 2);

    pageCount = pageCountFor(category);
    currentPage = 0;
    itemsPerPage = 1;
    container = add(eng::Node::create());
    container->setPosition(w / 2, h / 2 + 64);
    container->add(eng::Sprite::create(ui::inLanguage("howto_title_2.png", languageCode)), 10)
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
    menu->add(ui::imageButton(ui::withLanguage("shop_btn_prev_off_%s.png", languageCode),
                              ui::withLanguage("shop_btn_prev_on_%s.png", languageCode),
                              [this](eng::MenuItem* s) { btnBackCallback(s); }))
        ->setPosition(-98, -170);
    container->addChild(menu);
    pageLabel = container->add(
        eng::Label::create(ui::format("%d/%d", currentPage + 1, pageCount), "Arial", 16), 10);
    pageLabel->setPosition(0, -170);
    if (itemsPerPage >= pageCount) {
        right->setVisible(false);
        left->setVisible(false);
        pageLabel->setVisible(false);
    }
    container->addChild(eng::Sprite::create("howto_window_bg.png"));
    pagePictures.push_back(container->add(eng::Sprite::create(pagePicture(0))));
}

std::string HowTo::pagePicture(int page) const {
    return ui::format("howto_page_%d_%d_%s.png", category, page + 1, languageCode.c_str());
}

void HowTo::pageChangeCallback() {
    pageLabel->setString(ui::format("%d/%d", currentPage + 1, pageCount));
    for (size_t slot = 0; slot < pagePictures.size(); ++slot) {
        int page = static_cast<int>(slot) + itemsPerPage * currentPage;
        bool shown = page < pageCount;
        pagePictures[slot]->setVisible(shown);
        if (shown) pagePictures[slot]->setTexture(pagePicture(currentPage));
    }
}

void HowTo::btnPrevCallback(eng::MenuItem*) {
    ui::playClick();
    currentPage = ui::prevPage(currentPage, pageCount);
    pageChangeCallback();
}

void HowTo::btnNextCallback(eng::MenuItem*) {
    ui::playClick();
    currentPage = ui::nextPage(currentPage, pageCount);
    pageChangeCallback();
}

void HowTo::btnBackCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::HowToTop));
}

}  // namespace tidemew
