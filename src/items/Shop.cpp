/*
 * Builds the shop screen in its constructor and leaves it through two button callbacks.
 * Construction first sends the view and point-check commands to the host, then purges cached data,
 * then adds the bars, the background and the menu. Each callback plays the click and replaces the
 * scene with one made by ScreenFactory.
 */
#include "items/Shop.h"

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
// Above the background, which is added at 0.
constexpr int kBarZ = 10;
// The buttons keep their heights within a 480-point band centred on the design area.
constexpr float kSpecialHeight = 350.0f;
constexpr float kCanShopHeight = 196.0f;
}  // namespace

std::shared_ptr<Shop> Shop::create() {
    return std::make_shared<Shop>();
}

Shop::Shop() {
    cmd::send(cmd::gaView("shop"));
    cmd::send(cmd::checkCpi2Point());
    eng::director().purgeCachedData();
    add(GlobalMenu::create(4, false), kBarZ);
    add(SubMenu::create(0, 1), kBarZ);
    auto background = eng::Sprite::create("common_bg_1.png");
    background->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    add(std::move(background), 0);

    // Half of what the design height has beyond 480: at 568 the band starts at 44, which puts the
    // buttons at 394 and 240.
    const float band = (eng::director().designSize().height - 480.0f) / 2.0f;
    const float x = visibleSize_.width / 2;
    // The lambda keeps a bare `this`, so the button must not be used after the screen is gone.
    auto special = ui::imageButton(ui::withLanguage("shop_btn_special_off_%s.png", languageCode_),
                                   ui::withLanguage("shop_btn_special_on_%s.png", languageCode_),
                                   [this](eng::MenuItem* s) { btnShopCallback(s); });
    special->setPosition(x, band + kSpecialHeight);
    auto canShop = ui::imageButton(ui::withLanguage("shop_btn_can2_off_%s.png", languageCode_),
                                   ui::withLanguage("shop_btn_can2_on_%s.png", languageCode_),
                                   [this](eng::MenuItem* s) { btnCanShopCallback(s); });
    canShop->setPosition(x, band + kCanShopHeight);
    auto menu = eng::Menu::create();
    menu->add(std::move(special));
    menu->add(std::move(canShop));
    add(std::move(menu));
}

void Shop::btnShopCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Special));
}

void Shop::btnCanShopCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Can));
}

}  // namespace tidemew
