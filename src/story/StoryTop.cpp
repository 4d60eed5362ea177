/*
 * Builds the screen where the player picks one of five characters, and offers to restart the
 * stories once all five are cleared. The constructor creates the buttons and lets them pop in; the
 * last one's action then calls animeEndFunction, which adds the heart counts. Picking a character
 * locks the buttons and fades to that character's Story scene. The reset button, dim layer and
 * dialog exist only when the offer was built, and the reset callbacks switch between them.
 * Confirming clears the progress in the save, switches the script number and has the app set the
 * script again. Entering the screen also checks for a heart achievement.
 */
#include "story/StoryTop.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "story/ClearRules.h"
#include "story/Story.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kBarZ = 10;
constexpr int kResetZ = 9;
constexpr int kCharas = 5;
constexpr float kStoryFade = 0.6f;
constexpr eng::Color3 kBlack(0, 0, 0);

struct CharaPlace {
    float buttonX, buttonY;  // the character button
    float badgeX, badgeY;    // its heart badge; the count sits 20 points right, half a point up
};
// Points in a 320 by 480 area, which designPoint shifts to the real design size. Characters count
// from 1, so character c uses entry c - 1.
constexpr CharaPlace kPlaces[kCharas] = {
    {191, 292, 229, 265}, {88, 184, 124, 160}, {253, 385, 286, 364},
    {248, 200, 288, 179}, {57, 336, 90, 306},
};
// The buttons pop in one after another; the last one then shows the heart counts.
constexpr float kPopDelays[kCharas] = {0.36f, 0.42f, 0.48f, 0.54f, 0.6f};
constexpr float kPopSeconds = 0.2f;
// The heart counts follow the last button, which starts at 0.6 seconds: 0.6 + 0.2 + 0.3 puts them
// at about 1.1 seconds.
constexpr float kAfterLastPop = 0.3f;

const char* const kResetQuestion =
    "要将故事重置，\n从头开始游戏吗？\n \n※ 下次全通前无法重置\n※ 鱼与持有物可以保留\n※ "
    "两种ED将会交互重复";
const char* const kResetDone = "故事已重置。";
const char* const kResetQuestionEnglish =
    "Reset the stories and\nplay them from the start?\n \n※ No reset again until all are "
    "cleared\n※ Your fish and items stay\n※ The two endings take turns";
const char* const kResetDoneEnglish = "The stories were reset.";

// One flag other than 1 is enough to withhold the reset offer.
bool allStoriesCleared() {
    for (int c = 1; c <= kCharas; ++c) {
        if (save::storyClear(c) != 1) return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<StoryTop> StoryTop::create() {
    return std::make_shared<StoryTop>();
}

StoryTop::StoryTop() {
    cmd::send(cmd::gaView("story_top"));
    eng::director().purgeCachedData();
    app().resumeSuppressed = 0;
    add(GlobalMenu::create(2, false), kBarZ);
    add(SubMenu::create(0, 1), kBarZ);
    auto background = eng::Sprite::create("story_top_bg.png");
    background->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 - 16);
    add(std::move(background), 0);
    // The buttons have to exist before the next call, which animates them through charaButtons_.
    buildCharaButtons();
    popInCharaButtons();
    if (allStoriesCleared()) buildResetOffer();
    grantHeartAchievement();
}

// Centres the 320 by 480 layout in the design size: on 384 by 568, x moves by 32 and y by 44, so
// (191, 292) becomes (223, 336).
eng::Vec2 StoryTop::designPoint(float x, float y) const {
    const eng::Size design = eng::director().designSize();
    return eng::Vec2(x + (design.width - 320) / 2, y + (design.height - 480) / 2);
}

void StoryTop::buildCharaButtons() {
    auto menu = eng::Menu::create();
    for (int c = 1; c <= kCharas; ++c) {
        auto button = ui::imageButton(
            ui::inLanguage(ui::format("story_btn_top_%d_off.png", c), languageCode_),
            ui::inLanguage(ui::format("story_btn_top_%d_on.png", c), languageCode_),
            [this](eng::MenuItem* s) { btnSelectCallback(s); });
        // The tag carries the character number to btnSelectCallback, which serves all five
        // buttons.
        button->setTag(c);
        button->setPosition(designPoint(kPlaces[c - 1].buttonX, kPlaces[c - 1].buttonY));
        // add takes the button over and returns a plain pointer, kept here for the animation and
        // for locking the buttons.
        charaButtons_[c - 1] = menu->add(std::move(button));
    }
    add(std::move(menu));
}

void StoryTop::popInCharaButtons() {
    using namespace eng::act;
    for (int k = 0; k < kCharas; ++k) {
        eng::MenuItem* button = charaButtons_[k];
        // Starts at nothing, so a button stays unseen until its own delay is over.
        button->setScale(0.0f);
        std::vector<eng::FiniteActionPtr> steps = {delay(kPopDelays[k]),
                                                   easeBackOut(scaleTo(kPopSeconds, 1.0f))};
        // Only the last button carries the callback, so the heart badges are built once and after
        // every button has popped in.
        if (k == kCharas - 1) {
            steps.push_back(delay(kAfterLastPop));
            steps.push_back(callFunc([this] { animeEndFunction(); }));
        }
        button->runAction(sequence(std::move(steps)));
    }
}

// Called only when all stories are cleared. Otherwise resetButton_ stays null, and
// setResetButtonEnabled has to check for that.
void StoryTop::buildResetOffer() {
    auto button = ui::imageButton(ui::withLanguage("story_btn_reset_off_%s.png", languageCode_),
                                  ui::withLanguage("story_btn_reset_on_%s.png", languageCode_),
                                  [this](eng::MenuItem* s) { btnResetCallback(s); });
    // Read before the button is moved into the menu. With a visible height of 480 and a button 30
    // high, the centre lies at y 426, so its top edge is 7 points below the 32-point strip.
    const eng::Size size = button->contentSize();
    // Top left, below the header strip.
    button->setPosition(size.width / 2 + 7, visibleSize_.height - 32 - size.height / 2 - 7);
    auto menu = eng::Menu::create();
    resetButton_ = menu->add(std::move(button));
    add(std::move(menu), kResetZ);
    dimLayer_ = add(ui::makeDimLayer(), kResetZ);
    dimLayer_->setVisible(false);
    buildResetDialog();
}

// The dialog is built once and hidden; the callbacks merely show or hide it. Its children are
// placed relative to the dialog node, 64 points above the centre of the screen.
void StoryTop::buildResetDialog() {
    resetDialog_ = add(eng::Node::create(), kResetZ);
    resetDialog_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 64);
    resetDialog_->setVisible(false);
    resetDialog_->add(eng::Sprite::create("common_message_bg.png"));
    auto yes = ui::imageButton(ui::inLanguage("common_btn_yes_off.png", languageCode_),
                               ui::inLanguage("common_btn_yes_on.png", languageCode_),
                               [this](eng::MenuItem* s) { btnResetOkCallback(s); });
    yes->setPosition(64, -106);
    auto no = ui::imageButton(ui::inLanguage("common_btn_no_off.png", languageCode_),
                              ui::inLanguage("common_btn_no_on.png", languageCode_),
                              [this](eng::MenuItem* s) { btnResetxCallback(s); });
    no->setPosition(-64, -106);
    auto menu = eng::Menu::create();
    menu->add(std::move(yes));
    menu->add(std::move(no));
    resetDialog_->add(std::move(menu));
    auto label = eng::Label::create(
        ui::localText(languageCode_, kResetQuestion, kResetQuestionEnglish), "Arial", 14);
    label->setColor(kBlack);
    resetDialog_->add(std::move(label));
}

// The flags follow the order of heartCounts(), so index k means the same achievement in both. A
// single name comes back, so at most one achievement is sent per visit, and an empty name means
// there is nothing to send.
void StoryTop::grantHeartAchievement() {
    std::array<bool, 5> reported{};
    for (size_t k = 0; k < reported.size(); ++k) {
        reported[k] = save::isAchievementReported(story::heartCounts()[k].name);
    }
    const std::string name = story::heartAchievement(save::hartNum(), reported);
    if (name.empty()) return;
    cmd::send(cmd::setAchievement(name, true));
    cmd::send(cmd::getKiip(cmd::kKiipManyHearts));
    // Remembered in the save, so that the next visit passes it as already reported.
    save::setAchievementReported(name);
}

void StoryTop::animeEndFunction() {
    setCharaButtonsEnabled(true);
    auto badges = eng::Node::create();
    for (int c = 1; c <= kCharas; ++c) {
        const CharaPlace& place = kPlaces[c - 1];
        auto badge = eng::Sprite::create("story_top_chara_hart_bg.png");
        badge->setPosition(designPoint(place.badgeX, place.badgeY));
        badges->add(std::move(badge));
        // Shows the character's running total, which the reset leaves alone; the counter cleared
        // by btnResetOkCallback is a different one.
        auto label = eng::Label::create(ui::format("×%d", save::hartCharaTotal(c)), "Arial", 12);
        label->setColor(kBlack);
        label->setAlignment(eng::TextAlign::Right);
        // Anchored at the right edge, so longer counts grow to the left. For the first character
        // the text ends at x 249, 20 points right of its badge at 229.
        label->setAnchorPoint(eng::Vec2(1, 0.5f));
        label->setPosition(designPoint(place.badgeX + 20, place.badgeY + 0.5f));
        badges->add(std::move(label));
    }
    add(std::move(badges));
}

void StoryTop::btnSelectCallback(eng::MenuItem* sender) {
    // Locked before anything else, so a second tap during the fade cannot start another scene.
    setCharaButtonsEnabled(false);
    setResetButtonEnabled(false);
    ui::playClick();
    // The tag set in buildCharaButtons selects both the achievement and the story; tag 3 reports
    // MetChara3.
    const int chara = sender->tag();
    cmd::reportAchievement(ui::format("MetChara%d", chara), true);
    ui::changeScene(Story::create(chara), kStoryFade);
}

// The buttons behind the dialog are locked while it is open, and btnResetxCallback unlocks them
// again. The dim layer and the dialog are certain to exist, since the reset button is built
// together with them.
void StoryTop::btnResetCallback(eng::MenuItem* /*sender*/) {
    setCharaButtonsEnabled(false);
    setResetButtonEnabled(false);
    dimLayer_->setVisible(true);
    resetDialog_->setVisible(true);
    ui::popIn(resetDialog_);
    ui::playClick();
}

void StoryTop::btnResetxCallback(eng::MenuItem* /*sender*/) {
    setCharaButtonsEnabled(true);
    setResetButtonEnabled(true);
    dimLayer_->setVisible(false);
    resetDialog_->setVisible(false);
    ui::playClick();
}

// The offer disappears with its button; it is built again when a later visit finds all stories
// cleared.
void StoryTop::btnResetOkCallback(eng::MenuItem* /*sender*/) {
    setResetButtonEnabled(false);
    resetButton_->setVisible(false);
    dimLayer_->setVisible(false);
    resetDialog_->setVisible(false);
    for (int c = 1; c <= kCharas; ++c) {
        // Clears the heart counter, the clear flag, the open mission and its three slots for every
        // character. Fish stocks, coins and the overall heart totals are not touched.
        save::setHartChara(c, 0);
        save::setStoryClear(c, 0);
        save::setNowMission(c, 0);
        for (int k = 0; k < 3; ++k) {
            save::setMissionFish(c, k, 0);
            save::setMissionFishTarget(c, k, 0);
        }
    }
    // The switched number is in the save before app().setScript() is called below; the order
    // matters if the script is to match the saved number.
    save::setScriptNumber(story::toggledScriptNumber(save::scriptNumber()));
    ui::playClick();
    app().setScript();
    cmd::dialog("", ui::localText(languageCode_, kResetDone, kResetDoneEnglish));
    // The character buttons were locked when the dialog opened and are needed again; the reset
    // button stays off and hidden.
    setCharaButtonsEnabled(true);
}

void StoryTop::setCharaButtonsEnabled(bool enabled) {
    for (eng::MenuItem* button : charaButtons_) button->setEnabled(enabled);
}

// The button is missing whenever the offer was not built, yet btnSelectCallback calls this on
// every pick.
void StoryTop::setResetButtonEnabled(bool enabled) {
    if (resetButton_ != nullptr) resetButton_->setEnabled(enabled);
}

}  // namespace tidemew
