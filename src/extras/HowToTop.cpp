/*
 * Builds a column of five buttons from a table and sends each press to the handler named in its
 * row. The three guide buttons share a handler and differ only by tag, which travels on to the
 * HowTo screen as its category. The FAQ button sends an address for the current language and stays
 * on this screen, while Back opens the settings.
 */
#include "extras/HowToTop.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "extras/ExtrasConfig.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

std::shared_ptr<HowToTop> HowToTop::create() {
    return std::make_shared<HowToTop>();
}

HowToTop::HowToTop() {
    cmd::send(cmd::gaView("howto_top"));
    app().resumeSuppressed = 1;
    float w = visibleSize_.width;
    float h = visibleSize_.height;
    globalMenu_ = add(GlobalMenu::create(0, false), 10);
    add(eng::Sprite::create("common_bg_1.png"), 0)->setPosition(w / 2, h / 2);
    add(eng::Sprite::create(ui::inLanguage("howto_title_1.png", languageCode_)))
        ->setPosition(w / 2, h / 2 + 198);

    struct Button {
        const char* off;
        const char* on;
        int tag;
        float dy;
        // A pointer to a member function lets each row name its own handler, so a single loop can
        // build all the buttons.
        void (HowToTop::*handler)(eng::MenuItem*);
    };
    // In the rows that use btnSelectCallback the tag is the guide's category, so 1, 3 and 4 must
    // match what HowTo expects. The FAQ and Back handlers don't read their tags 2 and -1.
    const Button buttons[] = {
        {"howto_btn_fish_off_%s.png", "howto_btn_fish_on_%s.png", 1, 144,
         &HowToTop::btnSelectCallback},
        {"howto_btn_item_off_%s.png", "howto_btn_item_on_%s.png", 3, 84,
         &HowToTop::btnSelectCallback},
        {"howto_btn_story_off_%s.png", "howto_btn_story_on_%s.png", 4, 24,
         &HowToTop::btnSelectCallback},
        {"contact_btn_2_off_%s.png", "contact_btn_2_on_%s.png", 2, -36, &HowToTop::btnFaqCallback},
        {"shop_btn_prev_off_%s.png", "shop_btn_prev_on_%s.png", -1, -94,
         &HowToTop::btnBackCallback},
    };
    auto menu = eng::Menu::create();
    for (const Button& b : buttons) {
        // Copied so that the lambda can capture it by value; a reference to b would dangle once
        // the constructor returns and the table is gone.
        auto handler = b.handler;
        auto item = menu->add(ui::imageButton(
            ui::withLanguage(b.off, languageCode_), ui::withLanguage(b.on, languageCode_),
            [this, handler](eng::MenuItem* s) { (this->*handler)(s); }));
        item->setTag(b.tag);
        item->setPosition(w / 2, h / 2 + b.dy);
    }
    addChild(menu, 10);
}

void HowToTop::btnSelectCallback(eng::MenuItem* sender) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::HowTo, sender->tag()));
}

void HowToTop::btnFaqCallback(eng::MenuItem*) {
    ui::playClick();
    cmd::send(cmd::url(faqAddress(languageCode_)));
}

void HowToTop::btnBackCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Setting));
}

}  // namespace tidemew
