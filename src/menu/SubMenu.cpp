#include "menu/SubMenu.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr float kFadeSeconds = 0.3f;

// A stored row outside 0-9 (negative included) shows row 0 here; the store keeps its value.
int rowOrZero(int32_t row) {
    return static_cast<uint32_t>(row) > 9 ? 0 : row;
}

std::shared_ptr<eng::MenuItemToggle> makeToggle(const std::string& offPattern,
                                                const std::string& onPattern,
                                                const std::string& lang, eng::MenuCallback cb) {
    const std::string off = ui::withLanguage(offPattern, lang);
    const std::string on = ui::withLanguage(onPattern, lang);
    return eng::MenuItemToggle::create(
        std::move(cb), {eng::MenuItemImage::create(off, on), eng::MenuItemImage::create(on, off)});
}

std::shared_ptr<eng::Label> countLabel(int count) {
    auto label = eng::Label::create(ui::format("×%d", count), "Arial", 16);
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    return label;
}

}  // namespace

std::shared_ptr<SubMenu> SubMenu::create(int button, bool compactLayout) {
    return std::make_shared<SubMenu>(button, compactLayout);
}

SubMenu::SubMenu(int button, bool compactLayout) : selectedButton(button), compact(compactLayout) {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    const float d = winSize.width;
    saoIndex = rowOrZero(save::saoNum());
    esaIndex = rowOrZero(save::esaNum());
    coins = save::coinNum();
    cmd::send(cmd::getPoint());
    cans = app().pointNum.load(std::memory_order_relaxed);
    hearts = save::hartNum();

    auto background =
        eng::Sprite::create(compact ? "common_header_sub_bg.png" : "common_header_bg.png");
    background->setPosition(w / 2, h - background->contentSize().height / 2);
    addChild(background, 10);

    if (!compact) {
        auto buttons = eng::Sprite::create("common_header_bg_btn.png");
        buttons->setPosition(w - buttons->contentSize().width / 2,
                             h - buttons->contentSize().height / 2);
        buttonBackground = add(buttons, 10);
        auto icon = eng::Sprite::create("common_header_icon.png");
        icon->setPosition(icon->contentSize().width / 2, h - icon->contentSize().height / 2);
        addChild(icon, 10);
        saoPicture = add(eng::Sprite::create(ui::format("select_sao_img_%d.png", saoIndex)), 10);
        esaPicture = add(eng::Sprite::create(ui::format("select_esa_img_%d.png", esaIndex)), 10);
        const std::pair<eng::Sprite*, float> pictures[2] = {{saoPicture, w - 64},
                                                            {esaPicture, w - 128}};
        for (const auto& [picture, x] : pictures) {
            const float width = picture->contentSize().width;
            if (width > 0) picture->setScale(36 / width);
            picture->setAnchorPoint(eng::Vec2(0.5f, 1));
            picture->setPosition(x, h - 4);
        }
    }

    auto menu = eng::Menu::create();
    saoToggle =
        menu->add(makeToggle("common_btn_header_rod_off_%s.png", "common_btn_header_rod_on_%s.png",
                             languageCode, [this](eng::MenuItem* s) { btnSaoCallback(s); }));
    esaToggle = menu->add(makeToggle("common_btn_header_bait_off_%s.png",
                                     "common_btn_header_bait_on_%s.png", languageCode,
                                     [this](eng::MenuItem* s) { btnFoodCallback(s); }));
    saoToggle->setAnchorPoint(eng::Vec2(0, 1));
    esaToggle->setAnchorPoint(eng::Vec2(0, 1));
    const float t = saoToggle->contentSize().width;
    saoToggle->setPosition(w - t, h);
    esaToggle->setPosition(w - 2 * t, h);
    addChild(menu, 10);

    const bool full = !compact;
    const float left = (d - 320) / 2;
    coinLabel = add(countLabel(coins), 10);
    heartLabel = add(countLabel(hearts), 10);
    canLabel = add(countLabel(cans), 10);
    coinLabel->setPosition(full ? eng::Vec2(24, h - 16) : eng::Vec2(left + 28, h - 16));
    heartLabel->setPosition(full ? eng::Vec2(24, h - 48) : eng::Vec2(left + 134, h - 16));
    canLabel->setPosition(full ? eng::Vec2(88, h - 48) : eng::Vec2(left + 242, h - 16));

    selectCurrentButton();
    if (compact) {
        saoToggle->setVisible(false);
        esaToggle->setVisible(false);
    }
}

void SubMenu::selectCurrentButton() {
    eng::MenuItemToggle* current = selectedButton == 1   ? saoToggle
                                   : selectedButton == 2 ? esaToggle
                                                         : nullptr;
    if (current == nullptr) return;
    current->setSelectedIndex(1);
    current->setEnabled(false);
}

void SubMenu::leaveFor(ScreenId list) {
    app().fishingShown = 0;
    saoToggle->setEnabled(false);
    esaToggle->setEnabled(false);
    ui::playClick();
    if (selectedButton == 0) {
        save::setLocalPauseTimeNum(eng::clock().now());
    }
    ui::changeScene(ScreenFactory::make(list), kFadeSeconds);
}

void SubMenu::btnFoodCallback(eng::MenuItem*) {
    leaveFor(ScreenId::SelectEsa);
}

void SubMenu::btnSaoCallback(eng::MenuItem*) {
    leaveFor(ScreenId::SelectSao);
}

void SubMenu::changeImgFunction() {
    saoIndex = save::saoNum();
    esaIndex = save::esaNum();
    if (compact) return;
    saoPicture->setTexture(ui::format("select_sao_img_%d.png", saoIndex));
    esaPicture->setTexture(ui::format("select_esa_img_%d.png", esaIndex));
}

void SubMenu::setButtonsOpacity(uint8_t opacity) {
    for (eng::Sprite* s : {saoPicture, esaPicture, buttonBackground}) {
        if (s != nullptr) s->setOpacity(opacity);
    }
    // A toggle passes its opacity on to its two image items.
    saoToggle->setOpacity(opacity);
    esaToggle->setOpacity(opacity);
}

void SubMenu::pauseFunction() {
    setButtonsOpacity(125);
    saoToggle->setEnabled(false);
    esaToggle->setEnabled(false);
}

void SubMenu::resumeFunction() {
    saoToggle->setEnabled(true);
    esaToggle->setEnabled(true);
    setButtonsOpacity(255);
    saoToggle->setSelectedIndex(0);
    esaToggle->setSelectedIndex(0);
    selectCurrentButton();
}

}  // namespace tidemew
