// Collection of the catch: hit test, coins, the batch, records, achievements, drying, the slot
// text.
#include "core/Commands.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "fishing/FishingRules.h"
#include "fishing/Index.h"
#include "fishing/SlotText.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "ui/Random.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
// Turns touched fish into coins and records. A touch sends each hit fish flying and queues its
// slot; coins are added in memory when the fish lands. Once no fish has been touched for a while,
// the whole batch is booked: records, emptied slots, totals and at most one achievement. Drying
// marks old catches, which then count as dried fish and bring no coins. The slot states and the
// slot text must stay in step through all of this.
constexpr int kGoldenHookRow = 0;
constexpr int kDriedFish = 1;
constexpr int kBookTab = 3;
// Must stay longer than the 0.8 seconds a fish needs to land: addCoins still reads the slot that
// addCoinsSave clears, and removing the sprite earlier would cut off its callback.
constexpr float kBatchSeconds = 1.2f;
}  // namespace

// The loop does not stop at the first hit, so one touch can collect several fish whose squares
// overlap. slotStates_ must hold at least fishLimit_ entries.
void Index::addFishFunction(eng::Vec2 point) {
    for (int i = 0; i < fishLimit_; ++i) {
        if (!slotStates_[i].occupied) continue;
        auto* fish = dynamic_cast<eng::Sprite*>(catchLayer_->getChildByTag(i));
        if (fish == nullptr) continue;
        const eng::Vec2 p = fish->position();
        // A fish still in flight fails the resting test, so it can't be collected before it
        // arrives.
        if (!rules::touchHits(p, point) || !rules::restsOnSlot(p, slotPosition(i))) continue;
        collectFish(i, fish);
    }
}

void Index::collectFish(int slot, eng::Sprite* fish) {
    using namespace eng::act;
    const eng::Vec2 p = fish->position();
    // Slots use layers 0 to fishLimit_ - 1, so this draws the fish above all that are still lying.
    // Its tag stays the slot number.
    catchLayer_->reorderChild(fish, fishLimit_);
    fish->setPosition(p + eng::Vec2(1, 1));  // never hit again
    fish->stopAllActions();
    const bool left = p.x < visibleSize_.width / 2;
    const float firstTurn = left ? 135.0f : -315.0f;
    const float lastTurn = left ? 270.0f : -450.0f;
    // Two steps of 0.4 seconds match the 0.8 seconds of the path below, so the coins are added
    // just as the fish, shrunk to nothing, reaches the end.
    fish->runAction(sequence({
        easeOut(rotateTo(0.4f, firstTurn), 2.5f),
        spawn({easeOut(rotateTo(0.4f, lastTurn), 2.5f), easeIn(scaleTo(0.4f, 0), 7)}),
        callFuncN([this, slot](eng::Node* n) { addCoins(n, slot); }),
    }));
    const float dx = ui::randomFraction() * 16;
    const float dy = ui::randomFraction() * 16;
    eng::BezierConfig path;
    path.control1 =
        eng::Vec2(visibleSize_.width / 2 + dx, (designSize_.height - 480) / 2 + 480 + dy);
    path.control2 = eng::Vec2(visibleSize_.width / 2, (designSize_.height - 480) / 2 + 357);
    path.end = eng::Vec2(visibleSize_.width / 2, 84);
    fish->runAction(bezierTo(0.8f, path));

    if (!pendingSlots_) pendingSlots_ = std::make_unique<std::vector<int>>();
    // The slot stays occupied until the batch ends; the shifted position, not the state, prevents
    // a second hit.
    pendingSlots_->push_back(slot);
    // The batch ends 1.2 s after the last touched fish; the bar's node carries the wait.
    globalMenu_->stopAllActions();
    globalMenu_->runAction(
        sequence({delay(kBatchSeconds), callFuncN([this](eng::Node* n) { endTouchCallback(n); })}));
    pauseBars();
    eng::audio().playEffect("sound/se_top_get1.mp3");
}

// Runs for each fish touched, while resumeBars runs once per batch, so repeated pausing must be
// undone by a single resume.
void Index::pauseBars() {
    globalMenu_->pauseFunction();
    subMenu_->pauseFunction();
    // Follows the pausing so that this one tab is left at full opacity; a missing tab is skipped.
    if (eng::MenuItemToggle* book = globalMenu_->tab(kBookTab)) book->setOpacity(255);
    for (eng::MenuItem* item : {fishButton_, bubbleSettingButton_}) {
        item->setOpacity(125);
        item->setEnabled(false);
    }
}

void Index::resumeBars() {
    globalMenu_->resumeFunction();
    subMenu_->resumeFunction();
    for (eng::MenuItem* item : {fishButton_, bubbleSettingButton_}) {
        item->setOpacity(255);
        item->setEnabled(true);
    }
}

void Index::addCoins(eng::Node*, int slot) {
    eng::audio().playEffect("sound/se_top_get2.mp3");
    const SlotState& state = slotStates_[slot];
    // A dried catch brings no coins here; addCoinsSave adds it to the stock of dried fish instead.
    if (!state.dried) {
        const bool hook = save::selectSpecial(kGoldenHookRow) != 0;
        const int price =
            rules::catchPrice(fishTable_->number(state.fishIndex, "price"), false, hook);
        // Raised in memory only. endTouchCallback stores the coins along with the emptied slots,
        // so a batch that is dropped keeps its fish and pays nothing.
        coins_ = save::addSaturating(coins_, price);
        subMenu_->coinLabel->setString(ui::format("×%d", coins_));
    }
    auto splash = eng::Sprite::create("index_sibuki_1.png");
    splash->setPosition((designSize_.width - 320) / 2 + 32 + 128 - 2, 98);
    eng::Sprite* shown = add(splash, 10);
    shown->runAction(eng::act::animate(
        {"index_sibuki_1.png", "index_sibuki_2.png", "index_sibuki_3.png"}, 0.125f));
}

// A batch whose scene was replaced meanwhile is dropped: the newer scene shows the fish again.
void Index::endTouchCallback(eng::Node*) {
    // Must come before any write, or the older scene would overwrite the newer one's store with
    // its own coins and slots.
    if (isSuperseded()) return;
    // All slots are cleared first, so the totals, the slot text and the achievement test below see
    // the finished batch.
    if (pendingSlots_) {
        for (int slot : *pendingSlots_) addCoinsSave(slot);
    }
    pendingSlots_.reset();
    save::setCoinNum(coins_);
    save::setTotalFishNum(totalFish_);
    fishInfoSaveFunction();
    grantCountAchievement();
    resumeBars();
}

void Index::addCoinsSave(int slot) {
    // Frees the tag: a later catch in this slot is added under the same number.
    if (eng::Node* fish = catchLayer_->getChildByTag(slot)) fish->removeFromParent();
    const SlotState state = slotStates_[slot];
    if (state.dried) {
        // Only the stock of the dried fish grows, not a caught total; a fresh catch raises both
        // for its own row.
        save::addFishHave(kDriedFish, 1);
        if (save::fishFished(kDriedFish) == 0) save::setFishFished(kDriedFish, 1);
    } else {
        const int n = state.fishIndex;
        if (save::fishFished(n) == 0) save::setFishFished(n, 1);
        save::addFishTotal(n, 1);
        save::addFishHave(n, 1);
    }
    slotStates_[slot] = SlotState{};
    fishInfo_[slot] = emptySlotText();
    totalFish_ = save::addSaturating(totalFish_, 1);
}

// At most one count achievement per batch, the first missing one in table order.
void Index::grantCountAchievement() {
    const auto& table = rules::countAchievements();
    std::vector<bool> reported;
    // Built in table order, so an index in this list is also the table row.
    for (const auto& row : table) reported.push_back(save::isAchievementReported(row.name));
    const int next = rules::nextCountAchievement(totalFish_, reported);
    if (next < 0) return;
    cmd::send(cmd::setAchievement(table[next].name, true));
    cmd::send(cmd::getKiip(cmd::kKiipManyFishes));
    save::setAchievementReported(table[next].name);
}

// The dried catches are written beside the slots: drying is derived from the last timer's times,
// which the next timer replaces, and a catch once dried must stay dried.
void Index::fishInfoSaveFunction() {
    std::vector<bool> dried;
    for (const SlotState& state : slotStates_) dried.push_back(state.dried);
    save::setFishInfoStr(writeSlotText(fishInfo_));
    save::setHimonoInfoStr(writeDriedText(fishInfo_, dried));
}

void Index::checkHimonoFunction() {
    // Taken before any slot dries. The oldest catches come first: after 3 full hours, positions 0,
    // 1 and 2 have had their turn, and an object among them uses its hour without drying.
    const std::vector<int> order = rules::dryingOrder(slotStates_);
    if (order.empty()) return;
    const int hours = rules::hoursSinceTimerEnd(eng::clock().now(), save::localTimeNum(),
                                                save::lastTimerSettingNew());
    std::vector<bool> holdsFish(slotStates_.size(), false);
    for (size_t i = 0; i < slotStates_.size(); ++i) {
        // Must be read before drySlot runs, because drying replaces the row in the slot state.
        holdsFish[i] = fishTable_->number(slotStates_[i].fishIndex, "fish") == 1;
    }
    for (int slot : rules::slotsToDry(order, hours, holdsFish)) drySlot(slot);
    // Restores catches dried under an earlier timer. Slots that the pass above has already dried
    // are left alone by drySlot.
    for (int slot : readDriedSlots(save::himonoInfoStr(), fishInfo_)) {
        if (holdsFish[slot]) drySlot(slot);
    }
}

void Index::drySlot(int slot) {
    if (slotStates_[slot].dried) return;
    auto* fish = dynamic_cast<eng::Sprite*>(catchLayer_->getChildByTag(slot));
    if (fish != nullptr) {
        const eng::Size size = fish->contentSize();
        fish->setTexture("index_fish_1.png");
        fish->setContentSize(size);  // the picture is exchanged; the sprite keeps its size
        // Scales the width to 32: a sprite 64 wide gets 0.5. The check avoids a division by zero.
        if (size.width > 0) fish->setScale(32 / size.width);
    }
    // The order is kept so the catch holds its place by age. fishInfo_ is not touched, so the slot
    // text still names the original row.
    slotStates_[slot] = SlotState{true, kDriedFish, slotStates_[slot].order, true};
}

}  // namespace tidemew
