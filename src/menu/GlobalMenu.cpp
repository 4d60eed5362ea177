/*
 * Builds the bar of five tabs and changes the scene when a tab or the back key asks for it. Every
 * such change goes through moveSceneFunction, which locks the tabs, does what leaving the first
 * tab needs and starts the fade. Pausing dims and locks the bar, and resuming restores it with the
 * current tab marked again. Tab numbers run from 1 to 5, while tabs_ is indexed from 0.
 */
#include "menu/GlobalMenu.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr const char* kTopMusic = "sound/bgm_top.mp3";
constexpr float kFadeSeconds = 0.3f;

// Item 0 shows the off picture; items 1 and 2 the on picture (item 1 marks the current screen).
std::shared_ptr<eng::MenuItemToggle> makeTab(int k, const std::string& lang, eng::MenuCallback cb) {
    // The doubled percent sign leaves a %s for withLanguage once the number is in: k = 2 gives
    // "common_btn_global_2_off_%s.png".
    const std::string off =
        ui::withLanguage(ui::format("common_btn_global_%d_off_%%s.png", k), lang);
    const std::string on = ui::withLanguage(ui::format("common_btn_global_%d_on_%%s.png", k), lang);
    return eng::MenuItemToggle::create(
        std::move(cb), {eng::MenuItemImage::create(off, on), eng::MenuItemImage::create(on, off),
                        eng::MenuItemImage::create(on, off)});
}
}  // namespace

std::shared_ptr<GlobalMenu> GlobalMenu::create(int firstTab, bool playMusic) {
    return std::make_shared<GlobalMenu>(firstTab, playMusic);
}

GlobalMenu::GlobalMenu(int firstTab, bool playMusic)
    : selectedTab_(firstTab), playTopMusic_(playMusic) {
    setKeypadEnabled(true);
    auto banner = eng::Sprite::create("common_banner_bg.png");
    banner->setPosition(visibleSize_.width / 2, banner->contentSize().height / 2);
    addChild(banner, 10);

    using Callback = void (GlobalMenu::*)(eng::MenuItem*);
    // Must stay in the order of the tab numbers, which also pick the pictures in makeTab.
    const Callback callbacks[5] = {&GlobalMenu::btnIndexCallback, &GlobalMenu::btnRoomCallback,
                                   &GlobalMenu::btnBookCallback, &GlobalMenu::btnShopCallback,
                                   &GlobalMenu::btnSettingCallback};
    auto menu = eng::Menu::create();
    // Centres a strip of 320, five tabs of 64, and adds half a tab to reach the first centre. At a
    // width of 384 that is 32 + 32 = 64, and the tabs stand at 64, 128, 192, 256 and 320.
    const float left = (winSize_.width - 320) / 2 + 32;
    for (int k = 1; k <= 5; ++k) {
        const Callback cb = callbacks[k - 1];
        auto tab = makeTab(k, languageCode_, [this, cb](eng::MenuItem* s) { (this->*cb)(s); });
        tab->setPosition(left + 64 * (k - 1), 82);
        tabs_[k - 1] = menu->add(tab);
    }
    selectCurrentTab();
    addChild(menu, 0);
}

// Lights the current screen's tab and disables it, so a tap cannot load the same screen again.
// Without a tab for selectedTab_ nothing is marked.
void GlobalMenu::selectCurrentTab() {
    eng::MenuItemToggle* current = tab(selectedTab_);
    if (current == nullptr) return;
    current->setSelectedIndex(1);
    current->setEnabled(false);
}

void GlobalMenu::setTabsEnabled(bool enabled) {
    for (eng::MenuItemToggle* t : tabs_) t->setEnabled(enabled);
}

void GlobalMenu::setTabsOpacity(uint8_t opacity) {
    // A toggle passes its opacity on to its three image items.
    for (eng::MenuItemToggle* t : tabs_) t->setOpacity(opacity);
}

void GlobalMenu::moveSceneFunction(std::shared_ptr<eng::Layer> layer) {
    // Keeps a second tap during the fade from starting another change.
    setTabsEnabled(false);
    // Only leaving the first tab clears fishingShown and records the time, whether a tab or
    // another caller starts the change.
    if (selectedTab_ == 1) {
        app().fishingShown = 0;
        save::setLocalPauseTimeNum(eng::clock().now());
    }
    ui::playClick();
    // Depends on how this menu was created, not on the screen being opened.
    if (playTopMusic_) {
        eng::audio().preloadMusic(kTopMusic);
        eng::audio().playMusic(kTopMusic, true);
    }
    ui::changeScene(std::move(layer), kFadeSeconds);
}

void GlobalMenu::btnIndexCallback(eng::MenuItem*) {
    // Cleared before the new screen is made, so a value set while it is being built is not
    // overwritten. The screen is also made before moveSceneFunction's body runs, and so before
    // fishingShown is reset.
    app().resumeSuppressed = 0;
    cmd::send(cmd::iconAd(0));
    moveSceneFunction(ScreenFactory::make(ScreenId::Index));
}

void GlobalMenu::btnRoomCallback(eng::MenuItem*) {
    app().resumeSuppressed = 0;
    cmd::send(cmd::iconAd(0));
    moveSceneFunction(ScreenFactory::make(ScreenId::StoryTop));
}

void GlobalMenu::btnBookCallback(eng::MenuItem*) {
    app().resumeSuppressed = 0;
    cmd::send(cmd::iconAd(0));
    moveSceneFunction(ScreenFactory::make(ScreenId::Book));
}

void GlobalMenu::btnShopCallback(eng::MenuItem*) {
    app().resumeSuppressed = 0;
    cmd::send(cmd::iconAd(0));
    moveSceneFunction(ScreenFactory::make(ScreenId::Shop));
}

// The settings screen sets the resume flag itself and sends no command on the way in.
void GlobalMenu::btnSettingCallback(eng::MenuItem*) {
    moveSceneFunction(ScreenFactory::make(ScreenId::Setting));
}

// On the first tab back asks the host to exit; on the others it returns to the first screen,
// without the command and flag reset of btnIndexCallback.
void GlobalMenu::keyBackClicked() {
    if (paused_) return;
    if (selectedTab_ == 1) {
        // The host decides what happens; the game stays where it is.
        save::setLocalPauseTimeNum(eng::clock().now());
        cmd::send(cmd::exitAd());
        return;
    }
    moveSceneFunction(ScreenFactory::make(ScreenId::Index));
}

void GlobalMenu::pauseFunction() {
    // Disabling the tabs does not stop the back key; this flag does.
    paused_ = true;
    setTabsOpacity(125);
    setTabsEnabled(false);
}

void GlobalMenu::resumeFunction() {
    paused_ = false;
    // Enables and unmarks all the tabs first. selectCurrentTab has to come last, or the current
    // tab would end up unlit and open to taps.
    setTabsEnabled(true);
    setTabsOpacity(255);
    for (eng::MenuItemToggle* t : tabs_) t->setSelectedIndex(0);
    selectCurrentTab();
}

}  // namespace tidemew
