// Missions, presents and hearts of the story scene.
#include "core/AppState.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "story/MissionRules.h"
#include "story/Story.h"
#include "ui/Random.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kButtonZ = 9;
constexpr int kHeartZ = 20;
constexpr float kButtonsHeight = 228.0f;
constexpr float kButtonsOffset = 64.0f;
}  // namespace

// Without a mission row the text is empty instead of a null pointer being followed, and callers
// such as giveFishFunction pass it straight to requestCount.
std::string Story::missionText() const {
    return rows_.mission == nullptr ? std::string() : story::cell(*rows_.mission, "mission");
}

// One heart per completed episode: the totals are the scene's copies plus one.
void Story::addEpisodeHeart() {
    // hartNum_ and hartCharaNum_ are not raised here, so a second call in the same scene would
    // store the same two totals again, while the last line would still add another heart to the
    // character's total.
    save::setHartNum(save::addSaturating(hartNum_, 1));
    save::setHartChara(chara_, save::addSaturating(hartCharaNum_, 1));
    save::addHartCharaTotal(chara_, 1);
}

void Story::pauseGlobalMenu() {
    if (globalMenu_ != nullptr) globalMenu_->pauseFunction();
}

// Reached from startScriptFunction when the script rows are used up and no mission is open. The
// kind of mission text decides the way on: a heart and straight out, the ending question, or a
// request whose slots are written to the save before openMission reads them back.
void Story::startMissionFunction() {
    if (rows_.mission == nullptr) {
        // A script without a mission row for the episode has nothing more to play.
        prevStoryTopFunction();
        return;
    }
    const std::string mission = missionText();
    switch (story::missionKind(mission)) {
        case story::MissionKind::None:
            // The heart is saved before the animation starts, so it does not depend on the flight
            // finishing. Touches are blocked because state_ is still Normal and no mission is
            // open: another touch would come back here and count a second heart.
            addEpisodeHeart();
            canAdvance_ = false;
            pauseGlobalMenu();
            playFlyingHeart([this] { addHartNoMissionFunction(); });
            return;
        case story::MissionKind::Ending:
            // No slots are saved and nowMission stays 0 for the ending question. The two button
            // callbacks tell it from an ordinary mission by this state alone.
            state_ = StoryState::Ed;
            missionCat_->setVisible(true);
            textLabel_->setVisible(false);
            addMissionButtons();
            canAdvance_ = false;
            return;
        case story::MissionKind::Random:
            setRandomMission();
            break;
        case story::MissionKind::Fixed:
            setFixedMission(mission);
            break;
    }
    openMission();
}

// The drawn fish and counts go into the save, so the request stays the same when
// refreshMissionFunction shows it later.
void Story::setRandomMission() {
    const story::Requests slots = story::drawRandomMission(*fishTable_, esaTable_->size(),
                                                           [] { return ui::randomFraction(); });
    for (int k = 0; k < story::kSlots; ++k) {
        save::setMissionFish(chara_, k, slots[k].fish);
        save::setMissionFishTarget(chara_, k, slots[k].count);
    }
}

// Every slot is overwritten, so nothing of an earlier request stays behind in the save.
void Story::setFixedMission(const std::string& mission) {
    const story::Requests slots = story::fixedRequests(mission);
    for (int k = 0; k < story::kSlots; ++k) {
        save::setMissionFish(chara_, k, slots[k].fish);
        save::setMissionFishTarget(chara_, k, slots[k].count);
    }
}

// The slots must already be saved, since the refresh takes the fish and targets from there. With
// nowMission at 1, startScriptFunction does not start the mission a second time.
void Story::openMission() {
    refreshMissionFunction();
    save::setNowMission(chara_, 1);
    state_ = StoryState::Mission;
}

// Shows the mission purely from the saved slots, without drawing or parsing a request, so it can
// redisplay one that is already open.
void Story::refreshMissionFunction() {
    std::array<int, story::kSlots> fish{};
    std::array<int, story::kSlots> targets{};
    std::array<int, story::kSlots> stocks{};
    for (int k = 0; k < story::kSlots; ++k) {
        fish[k] = save::missionFish(chara_, k);
        targets[k] = save::missionFishTarget(chara_, k);
        stocks[k] = save::fishHave(fish[k]);
        missionFish_[k]->setTexture(ui::format("index_fish_%d.png", fish[k]));
        missionCount_[k]->setString(ui::format("×%d", targets[k]));
    }
    // The layout has one x position per shown request. With two entries in fishX, slots 0 and 1
    // are placed and any later slot is hidden.
    const story::RowLayout layout = story::missionRowLayout(story::requestCount(missionText()));
    for (size_t k = 0; k < missionFish_.size(); ++k) {
        const bool used = k < layout.fishX.size();
        missionFish_[k]->setVisible(used);
        missionCount_[k]->setVisible(used);
        if (!used) continue;
        missionFish_[k]->setPosition(layout.fishX[k], 0);
        missionCount_[k]->setPosition(layout.labelX[k], 0);
    }
    // The order matters: changeImgFunction creates a new bubble, initFunction hides the bubble,
    // fish row, cat and text, and then the parts a mission needs are shown again.
    changeImgFunction(false);
    initFunction();
    if (bubble_ != nullptr) bubble_->setVisible(true);
    missionFishRow_->setVisible(true);
    addMissionButtons();
    // Touches are ignored from here on; the present and refuse buttons turn them back on.
    // missionMet_ keeps the result of this stock check, and btnPresentCallback relies on it
    // without reading the stocks again.
    canAdvance_ = false;
    missionMet_ = story::missionMet(targets, stocks);
}

// An earlier button row is removed first, so refreshing the mission does not stack two menus.
void Story::addMissionButtons() {
    if (buttonMenu_ != nullptr) buttonMenu_->removeFromParent();
    auto give = ui::imageButton(ui::withLanguage("story_btn_give_off_%s.png", languageCode_),
                                ui::withLanguage("story_btn_give_on_%s.png", languageCode_),
                                [this](eng::MenuItem* s) { btnPresentCallback(s); });
    // The height is read before the button is moved into the menu. At a visible width of 320 the
    // present button sits at x 224 and the refuse button at 96.
    const float y = give->contentSize().height / 2 + kButtonsHeight;
    give->setPosition(visibleSize_.width / 2 + kButtonsOffset, y);
    auto refuse = ui::imageButton(ui::withLanguage("story_btn_dontgive_off_%s.png", languageCode_),
                                  ui::withLanguage("story_btn_dontgive_on_%s.png", languageCode_),
                                  [this](eng::MenuItem* s) { btnNoCallback(s); });
    refuse->setPosition(visibleSize_.width / 2 - kButtonsOffset, y);
    auto menu = eng::Menu::create();
    menu->add(std::move(give));
    menu->add(std::move(refuse));
    buttonMenu_ = add(std::move(menu), kButtonZ);
}

// The buttons are hidden first, so one question gets one answer. If a reward row exists, the fish
// are not taken here but in getItemFunction, so they leave the stock once on either path.
void Story::btnPresentCallback(eng::MenuItem* /*sender*/) {
    buttonMenu_->setVisible(false);
    canAdvance_ = true;
    ui::playClick();
    if (state_ == StoryState::Ed) {
        state_ = StoryState::PresentEd;
    } else if (missionMet_) {
        state_ = StoryState::Present;
        if (rows_.getitem == nullptr) giveFishFunction();
    } else {
        state_ = StoryState::Donthave;
    }
    // The heart flies as soon as the present is given; it is recorded at the matching step.
    const bool heart = state_ == StoryState::PresentEd || missionMet_;
    // state_ has to be final before this call, because it selects the list of rows to show.
    startScriptFunction();
    if (heart) playFlyingHeart([this] { addHartFunction(); });
}

// Refusing leaves the slots, the stock and nowMission untouched, so a refused mission stays open
// in the save.
void Story::btnNoCallback(eng::MenuItem* /*sender*/) {
    buttonMenu_->setVisible(false);
    canAdvance_ = true;
    ui::playClick();
    state_ = state_ == StoryState::Ed ? StoryState::Baded : StoryState::No;
    startScriptFunction();
}

// Takes the requested fish from the stock by adding a negative amount, for example -3 for a target
// of 3; the target is widened to 64 bits before the sign changes. Clearing nowMission closes the
// mission, and the heart is recorded with it.
void Story::giveFishFunction() {
    const int requests = story::requestCount(missionText());
    for (int k = 0; k < story::kSlots && k < requests; ++k) {
        save::addFishHave(save::missionFish(chara_, k),
                          -int64_t{save::missionFishTarget(chara_, k)});
    }
    save::setNowMission(chara_, 0);
    addEpisodeHeart();
}

// Changes the label only. hartNum_ still holds the old count, so adding one shows the same total
// that addEpisodeHeart saves.
void Story::addHartFunction() {
    if (subMenu_ == nullptr || subMenu_->heartLabel == nullptr) return;
    subMenu_->heartLabel->setString(ui::format("×%d", save::addSaturating(hartNum_, 1)));
}

void Story::addHartNoMissionFunction() {
    prevStoryTopFunction();
}

// The heart appears at the centre, travels for 0.7 seconds, rests for 0.2 and shrinks for 0.3, so
// done runs after about 1.2 seconds. It comes last in the sequence, which lets a caller leave the
// scene from it without cutting the flight short.
void Story::playFlyingHeart(std::function<void()> done) {
    using namespace eng::act;
    auto heart = eng::Sprite::create("story_hart.png");
    heart->setPosition(visibleOrigin_.x + visibleSize_.width / 2,
                       visibleOrigin_.y + visibleSize_.height / 2);
    heart->setOpacity(0);
    const eng::Vec2 header(visibleSize_.width / 2 - 37, visibleSize_.height - 16);
    heart->runAction(
        sequence({spawn({easeOut(moveTo(0.7f, header), 1.0f), easeIn(fadeTo(0.4f, 255), 2.5f)}),
                  delay(0.2f), easeOut(scaleTo(0.3f, 0.0f), 2.5f), callFunc(std::move(done))}));
    add(std::move(heart), kHeartZ);
}

}  // namespace tidemew
