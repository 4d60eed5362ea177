// The choice of a catch and its way into its slot.
#include "engine/Action.h"
#include "engine/Engine.h"
#include "fishing/FishingRules.h"
#include "fishing/Index.h"
#include "fishing/SlotText.h"
#include "save/SaveKeys.h"
#include "ui/Random.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
// Chooses a catch and brings it into the grid. A free slot, a rarity and a fish are drawn in turn,
// then the slot's text and state are written together and a sprite is added. The sprite is either
// placed at rest at once or sent flying along a curve. Nothing is stored here;
// fishInfoSaveFunction writes the slot text.
constexpr int kLuckyCharmRow = 1;
}  // namespace

// Placement and the hit test both go through this, so a resting fish matches the position that
// addFishFunction compares with.
eng::Vec2 Index::slotPosition(int slot) const {
    return rules::slotPosition(slot, designSize_, visibleSize_);
}

std::vector<int> Index::freeSlots() const {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(fishInfo_.size()); ++i) {
        // Order 0 marks an empty slot, since catches are numbered from 1.
        if (parseSlotEntry(fishInfo_[i]).order == 0) free.push_back(i);
    }
    return free;
}

int Index::drawRarity() {
    // The cast cuts the fraction: 0.12345 becomes 1234 on the 0-9999 scale that rarityLevel
    // expects.
    const int draw = static_cast<int>(ui::randomFraction() * 10000.0f);
    const bool charm = save::selectSpecial(kLuckyCharmRow) != 0;
    return rules::rarityLevel(draw, rules::luck(charm, esaNum_, saoNum_));
}

// Random draws, in this order: slot, rarity, fish, first rotation, final angle, then (live only)
// the control point's x and y offsets.
void Index::getFishFunction(bool animate) {
    const std::vector<int> free = freeSlots();
    if (free.empty()) return;
    const int freeCount = static_cast<int>(free.size());
    const int slot = free[ui::indexBelow(freeCount, ui::randomFraction())];
    const int level = drawRarity();
    const std::vector<int> candidates = rules::catchCandidates(*fishTable_, esaNum_, level);
    if (candidates.empty()) return;  // the compiled-in table never leads here
    const int count = static_cast<int>(candidates.size());
    const int fish = candidates[ui::indexBelow(count, ui::randomFraction())];

    auto sprite = eng::Sprite::create(ui::format("index_fish_%d.png", fish));
    sprite->setPosition(visibleSize_.width / 2, (designSize_.height - 480) / 2 + 353 - 64);
    sprite->setRotation(ui::randomFraction() * 360.0f);
    // The slot number is also the tag by which collecting and drying find the sprite again.
    eng::Sprite* placed = catchLayer_->add(sprite, slot, slot);

    // freeCount was taken before this slot was filled: with 25 slots and 20 free, 5 are occupied
    // and the new order is 6.
    const int order = rules::newCatchOrder(fishLimit_, freeCount);
    fishInfo_[slot] = slotEntryText(fish, order);
    slotStates_[slot] = SlotState{true, fish, order, false};
    const float angle = rules::settleAngle(fish, ui::randomFraction());
    // Without animation the fish lies exactly on its slot at once and can be collected
    // immediately.
    if (!animate) {
        placed->setPosition(slotPosition(slot));
        placed->setRotation(angle);
        return;
    }
    catHooking();
    flyIntoSlot(placed, slot, angle);
}

void Index::flyIntoSlot(eng::Sprite* fish, int slot, float angle) {
    using namespace eng::act;
    fish->stopAllActions();
    fish->setScale(0);
    // Turning and growing take 0.8 seconds in two halves, the same time as the flight below.
    fish->runAction(sequence({
        spawn({easeOut(rotateTo(0.4f, 90), 2.5f), easeOut(scaleTo(0.4f, 0.4f), 6)}),
        spawn({easeOut(rotateTo(0.4f, angle), 2.5f), easeOut(scaleTo(0.4f, 1.0f), 4)}),
    }));
    const float top = (designSize_.height - 480) / 2 + 480;
    const float dx = ui::randomFraction() * 16;
    const float dy = ui::randomFraction() * 16;
    eng::BezierConfig path;
    path.control1 = eng::Vec2(visibleSize_.width / 2 + dx, top + dy);
    path.control2 = eng::Vec2(visibleSize_.width / 2, top);
    path.end = slotPosition(slot);
    // The hop has no offset, so it ends where the curve did, on the slot position that restsOnSlot
    // requires.
    fish->runAction(sequence({bezierTo(0.8f, path), jumpBy(0.25f, eng::Vec2(0, 0), 8, 2)}));
}

}  // namespace tidemew
