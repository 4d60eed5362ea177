/*
 * Builds the header strip in the constructor from values read once, and opens the rod and bait
 * lists from its two toggles. A tap on either ends in leaveFor, which locks both toggles and
 * changes the scene. The methods that dim, wake or redraw the strip work on the pointers the
 * constructor set: the three sprite pointers stay null in the compact form, while the toggles
 * exist in both.
 */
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
    // The cast turns a negative row into a huge number, so one comparison covers both ends: 9
    // stays 9, while 10 and -1 (4294967295 after the cast) give 0.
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
    // Anchored at its left middle, the text grows to the right as the count gains digits.
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    return label;
}

}  // namespace

std::shared_ptr<SubMenu> SubMenu::create(int button, bool compactLayout) {
    return std::make_shared<SubMenu>(button, compactLayout);
}

SubMenu::SubMenu(int button, bool compactLayout)
    : selectedButton_(button), compact_(compactLayout) {
    const float w = visibleSize_.width;
    const float h = visibleSize_.height;
    const float d = winSize_.width;
    saoIndex_ = rowOrZero(save::saoNum());
    esaIndex_ = rowOrZero(save::esaNum());
    coins_ = save::coinNum();
    // The balance is asked for before the shared number is read. Relaxed order is enough, since no
    // other data is read on the strength of it.
    cmd::send(cmd::getPoint());
    cans_ = app().pointNum.load(std::memory_order_relaxed);
    hearts_ = save::hartNum();

    auto background =
        eng::Sprite::create(compact_ ? "common_header_sub_bg.png" : "common_header_bg.png");
    background->setPosition(w / 2, h - background->contentSize().height / 2);
    addChild(background, 10);

    if (!compact_) {
        auto buttons = eng::Sprite::create("common_header_bg_btn.png");
        buttons->setPosition(w - buttons->contentSize().width / 2,
                             h - buttons->contentSize().height / 2);
        buttonBackground_ = add(buttons, 10);
        auto icon = eng::Sprite::create("common_header_icon.png");
        icon->setPosition(icon->contentSize().width / 2, h - icon->contentSize().height / 2);
        addChild(icon, 10);
        saoPicture_ = add(eng::Sprite::create(ui::format("select_sao_img_%d.png", saoIndex_)), 10);
        esaPicture_ = add(eng::Sprite::create(ui::format("select_esa_img_%d.png", esaIndex_)), 10);
        const std::pair<eng::Sprite*, float> pictures[2] = {{saoPicture_, w - 64},
                                                            {esaPicture_, w - 128}};
        for (const auto& [picture, x] : pictures) {
            const float width = picture->contentSize().width;
            // Brings a picture of any width to 36 across, so 72 wide gets scale 0.5; the test
            // avoids dividing by 0.
            if (width > 0) picture->setScale(36 / width);
            picture->setAnchorPoint(eng::Vec2(0.5f, 1));
            picture->setPosition(x, h - 4);
        }
    }

    auto menu = eng::Menu::create();
    // Both toggles are made in the compact form too, because leaveFor, pauseFunction and
    // resumeFunction use them without a null check; the end of the constructor hides them there.
    saoToggle_ =
        menu->add(makeToggle("common_btn_header_rod_off_%s.png", "common_btn_header_rod_on_%s.png",
                             languageCode_, [this](eng::MenuItem* s) { btnSaoCallback(s); }));
    esaToggle_ = menu->add(makeToggle("common_btn_header_bait_off_%s.png",
                                      "common_btn_header_bait_on_%s.png", languageCode_,
                                      [this](eng::MenuItem* s) { btnFoodCallback(s); }));
    saoToggle_->setAnchorPoint(eng::Vec2(0, 1));
    esaToggle_->setAnchorPoint(eng::Vec2(0, 1));
    const float t = saoToggle_->contentSize().width;
    saoToggle_->setPosition(w - t, h);
    esaToggle_->setPosition(w - 2 * t, h);
    addChild(menu, 10);

    const bool full = !compact_;
    // Centres a 320-wide row in the window: with d = 480, left is 80 and the coin, heart and can
    // labels of the compact form start at x 108, 214 and 322.
    const float left = (d - 320) / 2;
    coinLabel = add(countLabel(coins_), 10);
    heartLabel = add(countLabel(hearts_), 10);
    canLabel = add(countLabel(cans_), 10);
    coinLabel->setPosition(full ? eng::Vec2(24, h - 16) : eng::Vec2(left + 28, h - 16));
    heartLabel->setPosition(full ? eng::Vec2(24, h - 48) : eng::Vec2(left + 134, h - 16));
    canLabel->setPosition(full ? eng::Vec2(88, h - 48) : eng::Vec2(left + 242, h - 16));

    selectCurrentButton();
    if (compact_) {
        saoToggle_->setVisible(false);
        esaToggle_->setVisible(false);
    }
}

// Shows the current button's toggle as on and disables it, so its list cannot be opened again from
// itself. A value other than 1 or 2 leaves both toggles as they are.
void SubMenu::selectCurrentButton() {
    eng::MenuItemToggle* current = selectedButton_ == 1   ? saoToggle_
                                   : selectedButton_ == 2 ? esaToggle_
                                                          : nullptr;
    if (current == nullptr) return;
    current->setSelectedIndex(1);
    current->setEnabled(false);
}

void SubMenu::leaveFor(ScreenId list) {
    app().fishingShown = 0;
    // Locked first, so a second tap cannot start another scene change.
    saoToggle_->setEnabled(false);
    esaToggle_->setEnabled(false);
    ui::playClick();
    // The pause time is stored just when neither button is current; going from one list to the
    // other keeps the time stored earlier.
    if (selectedButton_ == 0) {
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
    saoIndex_ = save::saoNum();
    esaIndex_ = save::esaNum();
    if (compact_) return;
    saoPicture_->setTexture(ui::format("select_sao_img_%d.png", saoIndex_));
    esaPicture_->setTexture(ui::format("select_esa_img_%d.png", esaIndex_));
}

void SubMenu::setButtonsOpacity(uint8_t opacity) {
    for (eng::Sprite* s : {saoPicture_, esaPicture_, buttonBackground_}) {
        if (s != nullptr) s->setOpacity(opacity);
    }
    // A toggle passes its opacity on to its two image items.
    saoToggle_->setOpacity(opacity);
    esaToggle_->setOpacity(opacity);
}

void SubMenu::pauseFunction() {
    setButtonsOpacity(125);
    saoToggle_->setEnabled(false);
    esaToggle_->setEnabled(false);
}

void SubMenu::resumeFunction() {
    // Both toggles go back to enabled and off before selectCurrentButton runs; the other way
    // round, the current one would lose its on state and become tappable.
    saoToggle_->setEnabled(true);
    esaToggle_->setEnabled(true);
    setButtonsOpacity(255);
    saoToggle_->setSelectedIndex(0);
    esaToggle_->setSelectedIndex(0);
    selectCurrentButton();
}

}  // namespace tidemew
