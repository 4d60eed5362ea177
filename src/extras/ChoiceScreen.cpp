/*
 * Builds the whole screen in its constructor: background, title, three choice buttons in a column
 * and a Back button below them. A touch on a choice goes to the subclass's btnSelectCallback,
 * which tells the buttons apart by tag, while Back is handled here and changes to the settings
 * screen.
 */
#include "extras/ChoiceScreen.h"

#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

ChoiceScreen::ChoiceScreen(const std::string& viewName, const std::string& prefix) {
    cmd::send(cmd::gaView(viewName));
    float w = visibleSize_.width;
    float h = visibleSize_.height;
    add(eng::Sprite::create("common_bg_1.png"), 0)->setPosition(w / 2, h / 2);
    globalMenu_ = add(GlobalMenu::create(0, false), 10);
    // The titles exist in one language only.
    add(eng::Sprite::create(prefix + "_title_" + languageCode_ + ".png"))
        ->setPosition(w / 2, h / 2 + 198);

    const float rows[] = {114, 54, -6};
    auto menu = eng::Menu::create();
    for (int tag = 1; tag <= 3; ++tag) {
        // For prefix "contact" and tag 2 this gives "contact_btn_2_", and the %s added below is
        // left for the language code.
        std::string base = ui::format("%s_btn_%d_", prefix.c_str(), tag);
        auto item = menu->add(ui::imageButton(ui::withLanguage(base + "off_%s.png", languageCode_),
                                              ui::withLanguage(base + "on_%s.png", languageCode_),
                                              [this](eng::MenuItem* s) { btnSelectCallback(s); }));
        // Tags start at 1 but rows at 0, hence tag - 1: tag 1 sits 114 above the centre, tag 3
        // sits 6 below it.
        item->setTag(tag);
        item->setPosition(w / 2, h / 2 + rows[tag - 1]);
    }
    menu->add(ui::imageButton(ui::withLanguage("shop_btn_prev_off_%s.png", languageCode_),
                              ui::withLanguage("shop_btn_prev_on_%s.png", languageCode_),
                              [this](eng::MenuItem* s) { btnBackCallback(s); }))
        ->setPosition(w / 2, h / 2 - 94);
    addChild(menu, 10);
}

void ChoiceScreen::btnBackCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Setting));
}

}  // namespace tidemew
