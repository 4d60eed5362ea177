/*
 * Builds the settings screen and brings the stored state up to date while doing so. The
 * constructor creates the buttons and toggles, sets the toggles and volumes from the save, then
 * sends the leaderboard totals and any achievements already earned. Later each toggle handler
 * writes its new state back to the save, and the other handlers share a text or open another
 * screen. In the save, in the toggle index and in volumeFor alike, 0 means on and 1 means off.
 */
#include "extras/Setting.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/ScreenFactory.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "fishing/FishingRules.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "story/ClearRules.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {

// The stored switch is reversed from what one may expect: 0 gives full volume and any other value
// gives silence.
float volumeFor(int32_t switchValue) {
    return switchValue != 0 ? 0.0f : 1.0f;
}

}  // namespace

std::shared_ptr<Setting> Setting::create() {
    return std::make_shared<Setting>();
}

Setting::Setting() {
    cmd::send(cmd::gaView("setting"));
    eng::director().purgeCachedData();
    app().resumeSuppressed = 1;

    cmd::send(cmd::iconAd(1));
    globalMenu_ = add(GlobalMenu::create(5, false), 10);
    add(eng::Sprite::create("common_bg_1.png"), 0)
        ->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    // This must run before applySwitches, which uses the three toggle pointers set here.
    buildContainer();
    applySwitches();
    reportLeaderboards();
    catchUpAchievements();
}

void Setting::onExit() {
    eng::Layer::onExit();
    cmd::send(cmd::iconAd(1));
    cmd::send(cmd::iconAd(0));
}

// The order of the two items matters: index 0 shows the "on" pictures and index 1 the "off"
// pictures, matching the saved values. Swapping them would show the reverse of what is stored.
std::shared_ptr<eng::MenuItemToggle> Setting::makeSwitch(void (Setting::*handler)(eng::MenuItem*)) {
    return eng::MenuItemToggle::create(
        [this, handler](eng::MenuItem* s) { (this->*handler)(s); },
        {eng::MenuItemImage::create(ui::inLanguage("setting_btn_on_off.png", languageCode_),
                                    ui::inLanguage("setting_btn_on_on.png", languageCode_)),
         eng::MenuItemImage::create(ui::inLanguage("setting_btn_off_off.png", languageCode_),
                                    ui::inLanguage("setting_btn_off_on.png", languageCode_))});
}

// Wraps the member handler in a lambda bound to this screen and applies the language to both
// picture names. Some callers pass names without a %s, such as the Twitter button's.
void Setting::addButton(eng::Node* menu, const std::string& off, const std::string& on,
                        eng::Vec2 at, void (Setting::*handler)(eng::MenuItem*)) {
    auto item =
        ui::imageButton(ui::withLanguage(off, languageCode_), ui::withLanguage(on, languageCode_),
                        [this, handler](eng::MenuItem* s) { (this->*handler)(s); });
    item->setPosition(at);
    menu->addChild(item);
}

void Setting::buildContainer() {
    float designHeight = eng::director().designSize().height;
    container_ = add(eng::Node::create());
    // The container sits 70 below the centre on a design height of 480 and rises by half of any
    // extra height. With 568 the offset is -70 + 44 = -26. Everything added to the container moves
    // with it.
    container_->setPosition(visibleSize_.width / 2,
                            visibleSize_.height / 2 - 70 + (designHeight - 480) / 2);
    struct Picture {
        const char* name;
        eng::Vec2 at;
    };
    const Picture pictures[] = {
        {"setting_bg.png", {0, 176}},           {"setting_sns_bg.png", {74, -16}},
        {"setting_bgm_bg.png", {-87, 164}},     {"setting_se_bg.png", {0, 164}},
        {"setting_tuuti_bg_%s.png", {87, 164}},
    };
    for (const Picture& p : pictures) {
        // Only one of the five names holds a %s, yet all of them go through both language helpers,
        // so a single loop serves the whole table.
        const std::string name = ui::withLanguage(p.name, languageCode_);
        container_->add(eng::Sprite::create(ui::inLanguage(name, languageCode_)))
            ->setPosition(p.at);
    }

    auto menu = eng::Menu::create();
    // The toggles are kept in members because applySwitches and their own handlers need them
    // later; the plain buttons are not kept.
    bgmToggle_ = menu->add(makeSwitch(&Setting::btnBgmCallback));
    bgmToggle_->setPosition(-87, 152);
    seToggle_ = menu->add(makeSwitch(&Setting::btnSeCallback));
    seToggle_->setPosition(0, 152);
    noticeToggle_ = menu->add(makeSwitch(&Setting::btnNoticeCallback));
    noticeToggle_->setPosition(87, 152);
    addButton(menu.get(), "setting_btn_howto_off_%s.png", "setting_btn_howto_on_%s.png", {0, 102},
              &Setting::btnHowtoCallback);
    addButton(menu.get(), "setting_btn_chara_off_%s.png", "setting_btn_chara_on_%s.png", {-68, 64},
              &Setting::btnCharaCallback);
    addButton(menu.get(), "setting_btn_wallpaper_off_%s.png", "setting_btn_wallpaper_on_%s.png",
              {68, 64}, &Setting::btnWallpaperCallback);
    addButton(menu.get(), "setting_btn_app_off_%s.png", "setting_btn_app_on_%s.png", {-68, 26},
              &Setting::btnMoreCallback);
    addButton(menu.get(), "setting_btn_mail_off_%s.png", "setting_btn_mail_on_%s.png", {68, 26},
              &Setting::btnMailCallback);
    addButton(menu.get(), "setting_btn_twitter_off.png", "setting_btn_twitter_on.png", {111, -16},
              &Setting::btnTwitterCallback);
    addButton(menu.get(), "setting_btn_facebook_off.png", "setting_btn_facebook_on.png", {74, -16},
              &Setting::btnFacebookCallback);
    addButton(menu.get(), "setting_btn_line_off.png", "setting_btn_line_on.png", {37, -16},
              &Setting::btnLineCallback);
    // The language switch sits left of the share panel, where nothing else is placed.
    addButton(menu.get(), "setting_btn_language_off_%s.png", "setting_btn_language_on_%s.png",
              {-82, -16}, &Setting::btnLanguageCallback);
    container_->addChild(menu);
    container_->add(eng::Sprite::create("book_img_new.png"))->setPosition(-114, 18);
}

// Any nonzero saved value is reduced to index 1, as a toggle has just two items. The volumes are
// set here too, so that what is heard agrees with what the toggles show. The notice switch has no
// volume to set.
void Setting::applySwitches() {
    int32_t bgm = save::bgm();
    bgmToggle_->setSelectedIndex(bgm != 0 ? 1 : 0);
    eng::audio().setMusicVolume(volumeFor(bgm));
    int32_t se = save::se();
    seToggle_->setSelectedIndex(se != 0 ? 1 : 0);
    eng::audio().setEffectsVolume(volumeFor(se));
    noticeToggle_->setSelectedIndex(save::notice() != 0 ? 1 : 0);
}

void Setting::reportLeaderboards() {
    int32_t allClear = save::numberOfAllClear();
    // A reported ClearAllStory counts as one more full clear on top of the stored number, so a
    // stored 3 is sent as 4. The saturating add keeps a count at its limit from overflowing.
    if (save::isAchievementReported("ClearAllStory")) allClear = save::addSaturating(allClear, 1);
    cmd::send(cmd::setLeaderboard("NumberOfFish", save::totalFishNum()));
    cmd::send(cmd::setLeaderboard("NumberOfHart", save::hartNum()));
    cmd::send(cmd::setLeaderboard("NumberOfAllClear", allClear));
    // Sends one board for each index, NumberOfHart1 to NumberOfHart5, besides the overall
    // NumberOfHart above.
    for (int c = 1; c <= 5; ++c) {
        cmd::send(cmd::setLeaderboard(ui::format("NumberOfHart%d", c), save::hartCharaTotal(c)));
    }
}

// Runs each time the screen is built and keeps no note here of what it reported before, so the
// same names are passed again on later visits. With 600 fish, for example, it reports GotFishes300
// and GotFishes500.
void Setting::catchUpAchievements() {
    for (const char* name : rules::countAchievementsToCatchUp(save::totalFishNum())) {
        cmd::reportAchievement(name, false);
    }
    // Caught up silently here once reached, where the story top grants only an exact count.
    const int32_t hearts = save::hartNum();
    for (const story::HeartCount& row : story::heartCounts()) {
        // The test is "at least", so a player who has gone past a count still gets it.
        if (hearts >= row.hearts) cmd::reportAchievement(row.name, false);
    }
}

void Setting::btnBgmCallback(eng::MenuItem*) {
    ui::playClick();
    // The toggle's index is taken as the new state: index 1 is saved as 1 and sets the volume to
    // 0. The save and the volume change together, so applySwitches restores the same state on the
    // next visit.
    int s = bgmToggle_->selectedIndex();
    save::setBgm(s);
    bgmToggle_->setSelectedIndex(s);
    eng::audio().setMusicVolume(volumeFor(s));
}

void Setting::btnSeCallback(eng::MenuItem*) {
    ui::playClick();
    int s = seToggle_->selectedIndex();
    save::setSe(s);
    seToggle_->setSelectedIndex(s);
    eng::audio().setEffectsVolume(volumeFor(s));
}

void Setting::btnNoticeCallback(eng::MenuItem*) {
    ui::playClick();
    // Stored strictly as 0 or 1. Unlike the two sound handlers, this one only saves the value and
    // sends no command.
    int s = noticeToggle_->selectedIndex() != 0 ? 1 : 0;
    save::setNotice(s);
    noticeToggle_->setSelectedIndex(s);
}

void Setting::btnTwitterCallback(eng::MenuItem*) {
    ui::playClick();
    // The text is made at the moment of the press from the current fish total and the screen's
    // language; the Facebook and LINE handlers do the same with their own commands.
    cmd::send(cmd::twitter(cmd::shareText(save::totalFishNum(), languageCode_)));
}

void Setting::btnFacebookCallback(eng::MenuItem*) {
    ui::playClick();
    cmd::send(cmd::facebook(cmd::shareText(save::totalFishNum(), languageCode_)));
}

void Setting::btnLineCallback(eng::MenuItem*) {
    ui::playClick();
    cmd::send(cmd::line(cmd::shareText(save::totalFishNum(), languageCode_)));
}

// The handlers that open another screen send iconAd(0) before they change the scene, except the
// language handler, which comes straight back to this screen.
void Setting::btnHowtoCallback(eng::MenuItem*) {
    cmd::send(cmd::iconAd(0));
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::HowToTop));
}

void Setting::btnCharaCallback(eng::MenuItem*) {
    cmd::send(cmd::iconAd(0));
    ui::playClick();
    // Opening the gallery is itself the achievement, so it is reported on each press, here with
    // true where the catch-up passes false.
    cmd::reportAchievement("ShowCharacter", true);
    ui::changeScene(ScreenFactory::make(ScreenId::Character));
}

void Setting::btnWallpaperCallback(eng::MenuItem*) {
    cmd::send(cmd::iconAd(0));
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Wallpaper));
}

void Setting::btnMoreCallback(eng::MenuItem*) {
    cmd::send(cmd::iconAd(0));
    ui::playClick();
    cmd::reportAchievement("ShowOurApps", true);
    ui::changeScene(ScreenFactory::make(ScreenId::MoreApps));
}

void Setting::btnLanguageCallback(eng::MenuItem*) {
    ui::playClick();
    // The new code is saved before the next Setting is made, so that the screen is built in the
    // new language. Any code other than "en" switches to "en", and "en" switches to "ja".
    save::setLanguageCode(languageCode_ == "en" ? "ja" : "en");
    ui::changeScene(ScreenFactory::make(ScreenId::Setting));
}

void Setting::btnMailCallback(eng::MenuItem*) {
    cmd::send(cmd::iconAd(0));
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::Contact));
}

}  // namespace tidemew
