// The timer panels, the one-second tick, and the time spent away from the scene.
#include <algorithm>

#include "core/Commands.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "fishing/CatchAccounting.h"
#include "fishing/FishingRules.h"
#include "fishing/Index.h"
#include "fishing/SlotText.h"
#include "save/SaveKeys.h"
#include "ui/Random.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
// schedule and unschedule meet through this key, so scheduleTick and unscheduleTick must use the
// same string or the tick would go on after a stop.
constexpr const char* kTickKey = "timer1Function";
// Presets carry tags 1 to 8. A ninth would need a place in the table below, a pair of pictures
// numbered 9 and a length from rules::presetSeconds.
constexpr int kPresetCount = 8;
constexpr int kColdBoxRow = 2;
// Used when the scene is being rebuilt on a return; a timer that ends or is cancelled in view
// passes 0 instead.
constexpr float kFishButtonDelay = 1.6f;

struct PresetPlace {
    float x, y;
};
// Indexed by tag minus one: preset 5 takes entry 4, the left end of the lower row. Places are
// relative to the panel, not to the screen.
constexpr PresetPlace kPresetPlaces[kPresetCount] = {
    {-97.5f, 46}, {-32.5f, 46}, {32.5f, 46}, {97.5f, 46},
    {-97.5f, 10}, {-32.5f, 10}, {32.5f, 10}, {97.5f, 10},
};
// Arrows by tag: hours up/down, minutes up/down, seconds up/down.
constexpr PresetPlace kArrowPlaces[6] = {{-76, 48}, {-76, -30}, {0, 48},
                                         {0, -30},  {76, 48},   {76, -30}};

std::shared_ptr<eng::MenuItemImage> button(const std::string& off, const std::string& on,
                                           eng::MenuCallback cb, eng::Vec2 at) {
    auto item = eng::MenuItemImage::create(off, on, std::move(cb));
    item->setPosition(at);
    return item;
}

// The "00" is a placeholder: setTimerStringFunction writes the real values before the custom panel
// is shown. The x passed in matches the column of that field's arrows.
std::shared_ptr<eng::Label> fieldLabel(float x) {
    auto label = eng::Label::create("00", "Arial", 24);
    label->setColor(eng::Color3(0, 0, 0));
    label->setPosition(x, 9);
    return label;
}

// The notice was asked for in the language of its day; in English the Chinese one is also
// cancelled, in case the run was started before the player switched.
void sendStopNotification() {
    // A notice is withdrawn by its text, not by a number, so the text sent here has to be the one
    // the start was sent with.
    cmd::send(cmd::stopNotification(cmd::kNotificationText));
    if (save::languageCode() == "en")
        cmd::send(cmd::stopNotification(cmd::kNotificationTextEnglish));
}
}  // namespace

// --- panels ---

void Index::buildPresetPanel() {
    // OK is not greyed here. Both ways of opening the panel, btnStartSettingCallback and
    // btnEditCallback, call resetTimer1Function before showing it.
    auto panel = eng::Node::create();
    panel->setPosition(rules::catPosition(visibleSize_));
    presetPanel_ = add(panel, 10);
    presetPanel_->addChild(
        eng::Sprite::create(ui::withLanguage("index_timer_bg_%s.png", languageCode_)), 0);
    auto menu = eng::Menu::create();
    presetOkButton_ =
        menu->add(button(ui::inLanguage("common_btn_ok_off.png", languageCode_),
                         ui::inLanguage("common_btn_ok_on.png", languageCode_),
                         [this](eng::MenuItem* s) { btnStartTimer1Callback(s); }, {64, -82}));
    menu->addChild(button(ui::inLanguage("common_btn_x_off.png", languageCode_),
                          ui::inLanguage("common_btn_x_on.png", languageCode_),
                          [this](eng::MenuItem* s) { btnCancelTimer1Callback(s); }, {-64, -82}));
    menu->addChild(button(ui::withLanguage("index_btn_timer_free_off_%s.png", languageCode_),
                          ui::withLanguage("index_btn_timer_free_on_%s.png", languageCode_),
                          [this](eng::MenuItem* s) { selectCustomTimeCallback(s); }, {0, -26}));
    for (int n = 1; n <= kPresetCount; ++n) {
        const std::string off =
            ui::inLanguage(ui::format("index_btn_timer_%d_off.png", n), languageCode_);
        const std::string on =
            ui::inLanguage(ui::format("index_btn_timer_%d_on.png", n), languageCode_);
        // Index 0 shows the off picture and index 1 the on picture, each with the other as its
        // pressed look. That makes index 1 the selected state.
        auto toggle = eng::MenuItemToggle::create(
            [this](eng::MenuItem* s) { selectTimeCallback(s); },
            {eng::MenuItemImage::create(off, on), eng::MenuItemImage::create(on, off)});
        toggle->setPosition(kPresetPlaces[n - 1].x, kPresetPlaces[n - 1].y);
        toggle->setTag(n);
        presetButtons_.push_back(menu->add(toggle));
    }
    presetPanel_->addChild(menu, 0);
}

// This panel lies at the same place and depth as the preset panel, so whoever shows one has to
// hide the other.
void Index::buildCustomPanel() {
    auto panel = eng::Node::create();
    panel->setPosition(rules::catPosition(visibleSize_));
    customPanel_ = add(panel, 10);
    customPanel_->addChild(
        eng::Sprite::create(ui::withLanguage("index_timer_bg_%s.png", languageCode_)), 0);
    customPanel_->addChild(eng::Sprite::create("index_timer_setting_line.png"), 0);
    hourLabel_ = customPanel_->add(fieldLabel(-76));
    minuteLabel_ = customPanel_->add(fieldLabel(0));
    secondLabel_ = customPanel_->add(fieldLabel(76));
    auto menu = eng::Menu::create();
    for (int tag = 0; tag < 6; ++tag) {
        // Even tags point up and odd ones down: tag 3 is the minutes' down arrow at (0, -30).
        // btnSetTimerCallback hands the same tag to rules::applyArrow.
        const char* dir = tag % 2 == 0 ? "up" : "down";
        auto arrow = button(ui::format("index_btn_timer_arrow_%s_off.png", dir),
                            ui::format("index_btn_timer_arrow_%s_on.png", dir),
                            [this](eng::MenuItem* s) { btnSetTimerCallback(s); },
                            {kArrowPlaces[tag].x, kArrowPlaces[tag].y});
        arrow->setTag(tag);
        menu->addChild(arrow);
    }
    customOkButton_ =
        menu->add(button(ui::inLanguage("common_btn_ok_off.png", languageCode_),
                         ui::inLanguage("common_btn_ok_on.png", languageCode_),
                         [this](eng::MenuItem* s) { btnStartTimer2Callback(s); }, {64, -82}));
    menu->addChild(button(ui::inLanguage("common_btn_x_off.png", languageCode_),
                          ui::inLanguage("common_btn_x_on.png", languageCode_),
                          [this](eng::MenuItem* s) { btnCancelTimer2Callback(s); }, {-64, -82}));
    customPanel_->addChild(menu, 1);
}

// --- opening and choosing ---

void Index::btnStartSettingCallback(eng::MenuItem*) {
    ui::playClick();
    resetTimer1Function();
    fishButton_->setVisible(false);
    presetPanel_->setVisible(true);
    customPanel_->setVisible(false);
    ui::popIn(presetPanel_);
    // The cat stays disabled while a panel is open; both ways out, startTimerFromPanel and
    // cancelTimerFromPanel, enable it again.
    catButton_->setEnabled(false);
    sendStopNotification();
    cmd::reportAchievement("FishFirstTime", true);
}

// Clears the look of the panel but leaves selectedSeconds_ alone. The old value cannot be started
// by the preset OK, since that stays disabled until selectTimeCallback stores a new one.
void Index::resetTimer1Function() {
    presetOkButton_->setOpacity(100);
    presetOkButton_->setEnabled(false);
    for (eng::MenuItemToggle* preset : presetButtons_) preset->setSelectedIndex(0);
}

void Index::selectTimeCallback(eng::MenuItem* sender) {
    ui::playClick();
    const int tag = sender != nullptr ? sender->tag() : 0;
    // All presets go back to index 0 before the chosen one is set to 1, so they act as a radio
    // group and tapping the selected preset again leaves it selected.
    resetTimer1Function();
    presetOkButton_->setOpacity(255);
    presetOkButton_->setEnabled(true);
    // The tag becomes a vector index here, so it is checked first; a missing sender gives 0 and
    // selects no button.
    if (tag >= 1 && tag <= kPresetCount) presetButtons_[tag - 1]->setSelectedIndex(1);
    selectedSeconds_ = rules::presetSeconds(tag);
}

void Index::selectCustomTimeCallback(eng::MenuItem*) {
    ui::playClick();
    presetPanel_->setVisible(false);
    customPanel_->setVisible(true);
    // Besides drawing the fields this overwrites selectedSeconds_, so a preset tapped before
    // switching panels does not leak into the custom start.
    setTimerStringFunction();
    ui::popIn(customPanel_);
}

void Index::btnSetTimerCallback(eng::MenuItem* sender) {
    ui::playClick();
    const int tag = sender != nullptr ? sender->tag() : -1;
    rules::applyArrow(tag, customHours_, customMinutes_, customSeconds_);
    setTimerStringFunction();
    selectedSeconds_ = customHours_ * 3600 + customMinutes_ * 60 + customSeconds_;
}

void Index::setTimerStringFunction() {
    hourLabel_->setString(rules::twoDigits(customHours_));
    minuteLabel_->setString(rules::twoDigits(customMinutes_));
    secondLabel_->setString(rules::twoDigits(customSeconds_));
    // A length of 00:00:00 cannot be started: OK is dimmed and disabled until some field is above
    // zero.
    const bool any = customHours_ + customMinutes_ + customSeconds_ != 0;
    customOkButton_->setOpacity(any ? 255 : 100);
    customOkButton_->setEnabled(any);
    // For example 1 hour, 30 minutes and 5 seconds give 3600 + 1800 + 5 = 5405.
    selectedSeconds_ = customHours_ * 3600 + customMinutes_ * 60 + customSeconds_;
}

// --- starting, ticking, stopping ---

void Index::btnStartTimer1Callback(eng::MenuItem*) {
    startTimerFromPanel();
}
void Index::btnStartTimer2Callback(eng::MenuItem*) {
    startTimerFromPanel();
}

// Both OK buttons end here, because each panel leaves its choice in selectedSeconds_.
void Index::startTimerFromPanel() {
    ui::playClick();
    timerSeconds_ = remainingSeconds_ = selectedSeconds_;
    // Kept apart from the running length that startFishingFunction stores: clearTimerValues zeroes
    // that one and leaves this one.
    save::setLastTimerSettingNew(timerSeconds_);
    startFishingFunction();
    catButton_->setEnabled(true);
}

void Index::startFishingFunction() {
    eng::audio().playEffect("sound/se_top_sao.mp3");
    save::setTimerTimeNew(timerSeconds_);
    catCasting();
    // initFunction comes before the bubble is shown, the same order as in replayTimeAway; the
    // other callers also show their buttons or panels after it.
    initFunction();
    showTimerBubble();
    // Start time and length together let resumeFishFunction work out the run again after the scene
    // is gone.
    save::setLocalTimeNum(eng::clock().now());
    // Both copies must start from zero. A leftover 600 from an earlier run would make a later
    // replay treat the first 600 seconds of this run as already counted.
    accountedSeconds_ = 0;
    save::setTimerAccountedNum(0);
    remainingSeconds_ = timerSeconds_;
    setTimeFunction();
    if (save::notice() == 0) {
        cmd::send(cmd::startNotification(
            timerSeconds_,
            ui::localText(languageCode_, cmd::kNotificationText, cmd::kNotificationTextEnglish)));
    }
    scheduleTick();
}

void Index::scheduleTick() {
    schedule([this](float dt) { timer1Function(dt); }, 1.0f, kTickKey);
}
void Index::unscheduleTick() {
    unschedule(kTickKey);
}

// Counts one second per tick whatever the real delay was. The clock comes in again when
// replayTimeAway recomputes the remaining time.
void Index::timer1Function(float) {
    if (isSuperseded()) {
        unscheduleTick();  // the newer scene has taken the timer over from the store
        return;
    }
    remainingSeconds_ -= 1;
    setTimeFunction();
    // Worked out on each tick from the current reelOn_, so a change of the reel applies from the
    // next tick on.
    catchInterval_ = rules::catchInterval(timerSeconds_, reelOn_);
    // With a 600 second timer and 597 left, 3 seconds have passed.
    const int32_t elapsed = timerSeconds_ - remainingSeconds_;
    // Only catch moments matter to a later replay, so the key moves on at those alone.
    if (rules::isUnaccountedMoment(elapsed, accountedSeconds_, catchInterval_, timerSeconds_)) {
        // The mark moves in memory and in the store before the catch is made, so a replay starting
        // from the key begins after this moment.
        accountedSeconds_ = elapsed;
        save::setTimerAccountedNum(accountedSeconds_);
        getFishFunction(true);
        fishInfoSaveFunction();
    }
    // The end is tested after the catch, so a moment falling on the last second is still handled
    // before stopFishFunction zeroes the length.
    if (remainingSeconds_ > 0) return;
    remainingSeconds_ = 0;
    setTimeFunction();
    stopFishFunction();
    sendStopNotification();
}

void Index::setTimeFunction() {
    timerLabel_->setString(rules::timerText(remainingSeconds_));
}

// The stored start time, the accounted key and the last setting stay as they are; a new start
// overwrites them.
void Index::clearTimerValues() {
    selectedSeconds_ = remainingSeconds_ = timerSeconds_ = 0;
    save::setTimerTimeNew(0);
}

void Index::stopFishFunction() {
    initFunction();
    showFishButton(0);
    unscheduleTick();
    // The running animation is stopped before catIdle so that the two do not play on the same
    // sprite.
    catSprite_->stopAllActions();
    catIdle();
    clearTimerValues();
}

void Index::showFishButton(float delay) {
    fishButton_->setVisible(true);
    ui::popIn(fishButton_, delay);
}

void Index::showTimerBubble() {
    timerLabel_->setVisible(true);
    bubble_->setVisible(true);
    ui::popIn(bubble_);
}

// --- changing or stopping a running timer ---

void Index::btnEditCallback(eng::MenuItem*) {
    ui::playClick();
    // Editing does not pause the run. The stored start and length still stand, so a scene rebuilt
    // while the panel is open takes the elapsed time from the clock; OK begins a fresh run.
    resetTimer1Function();
    initFunction();
    presetPanel_->setVisible(true);
    ui::popIn(presetPanel_);
    unscheduleTick();  // the timer values stay until a start or a close
    catButton_->setEnabled(false);
    sendStopNotification();
}

void Index::btnCancelTimer1Callback(eng::MenuItem*) {
    cancelTimerFromPanel();
}
void Index::btnCancelTimer2Callback(eng::MenuItem*) {
    cancelTimerFromPanel();
}

// Cancelling drops the whole run, including one that was merely being edited. In that case
// btnEditCallback has already stopped the tick.
void Index::cancelTimerFromPanel() {
    ui::playClick();
    initFunction();
    showFishButton(0);
    catButton_->setEnabled(true);
    catIdle();
    clearTimerValues();
    sendStopNotification();
}

// --- time away ---

void Index::resumeFishFunction() {
    // Pushes one state per slot, empty ones included, so that an index into slotStates_ is also
    // the slot number.
    for (int i = 0; i < fishLimit_; ++i) {
        if (eng::Node* old = catchLayer_->getChildByTag(i)) old->removeFromParent();
        const SlotEntry entry = parseSlotEntry(fishInfo_[i]);
        // The order decides emptiness, not the fish: "0=0" is empty, while "0=5" is a catch of
        // fish 0 with order 5.
        if (entry.order == 0) {
            slotStates_.push_back(SlotState{});
            continue;
        }
        auto fish = eng::Sprite::create(ui::format("index_fish_%d.png", entry.fish));
        fish->setPosition(slotPosition(i));
        fish->setRotation(rules::settleAngle(entry.fish, ui::randomFraction()));
        // The slot number serves as depth and as tag; the tag is what getChildByTag looks up
        // above.
        catchLayer_->addChild(fish, i, i);
        slotStates_.push_back(SlotState{true, entry.fish, entry.order, false});
    }
    // A start of 0 means no run has been stored, so there is nothing to replay.
    const int64_t start = save::localTimeNum();
    if (start == 0) {
        showFishButton(kFishButtonDelay);
        clearTimerValues();
    } else {
        const int64_t now = eng::clock().now();
        const rules::AwayTimes away = rules::awayTimes(now, start, save::localPauseTimeNum());
        replayTimeAway(now, start, away.elapsed, away.paused);
    }
    if (save::selectSpecial(kColdBoxRow) == 0) checkHimonoFunction();
    // Replayed catches are not saved one by one as in the tick; this single save after the loop
    // and the drying check covers them.
    fishInfoSaveFunction();
}

// The replay covers the time since the player left, less every second already accounted for: a
// store kept from before the key existed relies on the pause time alone, the key keeps a return
// within the same second or a clock gone back from counting a moment twice.
void Index::replayTimeAway(int64_t now, int64_t start, double elapsed, double paused) {
    const int32_t duration = timerSeconds_;
    remainingSeconds_ = rules::remainingAfter(duration, elapsed);
    const bool running = remainingSeconds_ > 0;
    if (running) {
        setTimeFunction();
        scheduleTick();
        initFunction();
        showTimerBubble();
        catAnimationFunction(nullptr, nullptr);
    } else {
        // The run ended while the player was away, so its notice is withdrawn and the scene opens
        // ready for a new start.
        sendStopNotification();
        showFishButton(kFishButtonDelay);
        catResting();
    }
    // One interval serves the whole absence, taken from the reel as it is at the return.
    catchInterval_ = rules::catchInterval(duration, reelOn_);
    // The later mark wins: with 300 in the key and 240 before leaving, the replay starts after
    // second 300.
    const int32_t accounted =
        std::max(save::timerAccountedNum(), rules::accountedBeforeLeaving(elapsed, paused));
    const std::vector<int> moments =
        rules::catchMomentsToReplay(start, accounted, now, catchInterval_, duration);
    for (size_t k = 0; k < moments.size(); ++k) getFishFunction(false);
    // A finished run needs no new key, since startFishingFunction sets it back to zero.
    if (!running) {
        clearTimerValues();
        return;
    }
    accountedSeconds_ = rules::accountedAfterReplay(start, accounted, now, duration);
    save::setTimerAccountedNum(accountedSeconds_);
}

// --- leaving and returning ---

void Index::onPause(int flag) {
    cmd::send(cmd::iconAd(0));
    if (flag == 1) save::setLocalPauseTimeNum(eng::clock().now());
}

void Index::onResume() {
    cmd::send(cmd::iconAd(0));
    // A return builds a new scene from the store. The old one may still tick during the one second
    // change, which the isSuperseded test in timer1Function catches.
    ui::changeScene(Index::create(), 1.0f);
}

}  // namespace tidemew
