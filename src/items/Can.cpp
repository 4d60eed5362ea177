/*
 * Builds the can shop and connects its four buttons to host commands or scene changes. The
 * constructor sets up the bars, the background and a container, and addButtons() fills that
 * container with one menu. Offers and balance checks go out as commands without waiting for an
 * answer, while the other two buttons replace the scene. The number of cans is read from the
 * shared application state and shown in the sub menu's header.
 */
#include "items/Can.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kBarZ = 10;
constexpr int kMenuZ = 10;
}  // namespace

std::shared_ptr<Can> Can::create() {
    return std::make_shared<Can>();
}

Can::Can() {
    cmd::send(cmd::gaView("can"));
    add(GlobalMenu::create(0, false), kBarZ);
    // Kept as a pointer because btnCheckCallback() writes to the header label inside it.
    subMenu_ = add(SubMenu::create(0, 1), kBarZ);
    auto background = eng::Sprite::create("common_bg_1.png");
    background->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    add(std::move(background), 0);

    auto container = eng::Node::create();
    container->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 26);
    eng::Node* box = add(std::move(container));
    auto top = eng::Sprite::create(ui::withLanguage("canshop_top_bg2_%s.png", languageCode_));
    top->setPosition(0, 34);
    box->add(std::move(top), 0);
    addButtons(box);
}

void Can::addButtons(eng::Node* container) {
    // Makes one button from a pair of picture patterns, whose %s takes the language code. The
    // handler arrives as a member pointer and is called on this screen, so the menu must not
    // outlive it.
    auto button = [this](const char* off, const char* on, float x, float y,
                         void (Can::*callback)(eng::MenuItem*)) {
        auto item = ui::imageButton(ui::withLanguage(off, languageCode_),
                                    ui::withLanguage(on, languageCode_),
                                    [this, callback](eng::MenuItem* s) { (this->*callback)(s); });
        item->setPosition(x, y);
        return item;
    };
    auto menu = eng::Menu::create();
    menu->add(button("canshop_btn_download2_off_%s.png", "canshop_btn_download2_on_%s.png", 0, 18,
                     &Can::btnDownloadCallback));
    menu->add(button("canshop_btn_check_off_%s.png", "canshop_btn_check_on_%s.png", 0, -50,
                     &Can::btnCheckCallback));
    menu->add(button("shop_btn_prev_off_%s.png", "shop_btn_prev_on_%s.png", -98, -132,
                     &Can::btnPrevCallback));
    menu->add(button("canshop_btn_sp_off_%s.png", "canshop_btn_sp_on_%s.png", 82, -132,
                     &Can::btnSpecialCallback));
    container->add(std::move(menu), kMenuZ);
}

void Can::btnDownloadCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    cmd::send(cmd::cpiAd());
}

void Can::btnCheckCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    cmd::send(cmd::checkPoint());
    cmd::send(cmd::getPoint());
    // The host answers later; the label shows the balance known until then.
    const int32_t cans = app().pointNum.load(std::memory_order_relaxed);
    // The label is optional in the sub menu, hence the null check. A relaxed load is enough for
    // the count, since no other data is read on the strength of it.
    if (subMenu_->canLabel != nullptr) subMenu_->canLabel->setString(ui::format("×%d", cans));
}

void Can::btnSpecialCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Special));
}

void Can::btnPrevCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Shop));
}

}  // namespace tidemew
