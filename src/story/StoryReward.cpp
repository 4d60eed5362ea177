// The reward of an episode, the flying fish, and the reward and shortfall windows.
#include "core/AppState.h"
#include "core/Commands.h"
#include "data/TableRows.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "story/MissionRules.h"
#include "story/RewardRules.h"
#include "story/Story.h"
#include "ui/Random.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kPopupZ = 8;
constexpr int kFlyingZ = 10;
constexpr int kBookTab = 3;
constexpr int kGoldenHook = 0;
constexpr float kPopupRise = 58.0f;
constexpr float kRewardWidth = 120.0f;
constexpr float kShortfallFishWidth = 32.0f;
constexpr eng::Color3 kBlack(0, 0, 0);
const char* const kCanName = "罐头";

std::shared_ptr<eng::Label> blackLabel(const std::string& text, float size) {
    auto label = eng::Label::create(text, "Arial", size);
    label->setColor(kBlack);
    return label;
}

// One factor scales both directions, so the proportions stay: a picture 240 wide gets 0.5 for a
// width of 120. A width of zero is left alone to avoid dividing by it.
void scaleToWidth(eng::Sprite& sprite, float width) {
    if (sprite.contentSize().width > 0) sprite.setScale(width / sprite.contentSize().width);
}
}  // namespace

// Called from the Getitem step, which is entered only when rows_.getitem is set, so the row is
// used without a null check. The fish are handed over and the heart recorded before the reward is
// added.
void Story::getItemFunction() {
    giveFishFunction();
    // state_ is still Getitem at this point, so currentRow returns the reward row and its pictures
    // are the ones drawn.
    changeImgFunction(true);
    // The reward row keeps its reward text in the same column that a mission row uses for its
    // request.
    const story::Reward reward = story::parseReward(story::cell(*rows_.getitem, "mission"));
    std::string name = ui::localText(languageCode_, kCanName, "Cans");
    if (reward.can) {
        // The cans are sent as a command with the count as text. The label shows the scene's copy
        // plus the reward, and pointNum_ itself is not changed.
        cmd::send(cmd::addPoint(reward.countText));
        if (subMenu_ != nullptr) {
            subMenu_->canLabel->setString(
                ui::format("×%d", save::addSaturating(pointNum_, reward.count)));
        }
    } else {
        // The fish number doubles as the row index in the fish table, for the name here and for
        // the price below.
        const size_t f = static_cast<size_t>(reward.fish);
        name = fishTable_->text(f, data::nameColumn(languageCode_));
        save::addFishHave(reward.fish, reward.count);
        save::addFishTotal(reward.fish, reward.count);
        save::setFishFished(reward.fish, 1);
        // The hook setting is passed on to the coin calculation. The scene's copy is raised first,
        // so the label and the save receive the same capped sum.
        const bool hook = save::selectSpecial(kGoldenHook) == 1;
        coinNum_ = save::addSaturating(
            coinNum_, story::rewardCoins(data::fishRow(*fishTable_, f).price, reward.count, hook));
        if (subMenu_ != nullptr) subMenu_->coinLabel->setString(ui::format("×%d", coinNum_));
        save::setCoinNum(coinNum_);
    }
    // Plain touches stay blocked while the window is open, so the close button is the way out. The
    // wait started by changeImgFunction above is dropped too.
    canAdvance_ = false;
    imageWait_ = false;

    eng::Node* window = openPopup();
    window->add(eng::Sprite::create(ui::withLanguage("story_get_window_bg_%s.png", languageCode_)));
    // Anchored at its right edge, so a longer count grows to the left and still ends at x 74.
    auto count = blackLabel("×" + reward.countText, 14);
    count->setAnchorPoint(eng::Vec2(1, 0.5f));
    count->setPosition(74, -24);
    window->add(std::move(count));
    auto nameLabel = eng::Label::create(name, "Arial", 15);
    nameLabel->setPosition(0, -50);
    window->add(std::move(nameLabel));
    auto picture =
        eng::Sprite::create(reward.can ? std::string("book_can_img.png")
                                       : ui::format("book_fish_img_%d.png", reward.fish));
    scaleToWidth(*picture, kRewardWidth);
    picture->setPosition(0, 28);
    window->add(std::move(picture));
    addCloseButton(window);
    // The fish branch pauses the menu inside its animation function, because the book button has
    // to be brightened after the pause.
    if (reward.can) {
        pauseGlobalMenu();
    } else {
        getPresentAnimationFunction(reward.fish);
    }
    ui::popIn(window);
}

// The dim layer and an empty popup node above the scene's rows.
eng::Node* Story::openPopup() {
    // Children are placed relative to popup_, which sits 58 points above the centre of the screen;
    // (0, 28) in a window therefore means 86 points above the centre. The returned pointer is the
    // same node that popup_ holds.
    dimLayer_ = add(ui::makeDimLayer(), kPopupZ);
    popup_ = add(eng::Node::create(), kPopupZ);
    popup_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + kPopupRise);
    return popup_;
}

// Both windows close through btnCloseCallback, which leaves the scene, so neither has to be taken
// down separately.
void Story::addCloseButton(eng::Node* window) {
    ui::addWindowCloseButton(window, languageCode_,
                             [this](eng::MenuItem* s) { btnCloseCallback(s); });
}

// The fish follows a curve for 0.8 seconds from the picture in the window down to y 84. Its turn
// has two halves of 0.4 seconds, and the second also shrinks it to nothing, so it vanishes just as
// the curve ends.
void Story::getPresentAnimationFunction(int fish) {
    using namespace eng::act;
    const eng::Size design = eng::director().designSize();
    // Half of the design height beyond 480, which keeps the curve centred on taller screens: a
    // height of 568 gives 44, so the first control point lies at 524 or up to 16 points higher.
    const float band = (design.height - 480) / 2;
    auto sprite = eng::Sprite::create(ui::format("index_fish_%d.png", fish));
    sprite->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 86);
    sprite->setRotation(360.0f * ui::randomFraction());
    const float r1 = ui::randomFraction();
    const float r2 = ui::randomFraction();
    eng::BezierConfig path;
    path.control1 = eng::Vec2(visibleSize_.width / 2 + 16 * r1, band + 480 + 16 * r2);
    path.control2 = eng::Vec2(visibleSize_.width / 2, band + 357);
    path.end = eng::Vec2(visibleSize_.width / 2, 84);
    auto turn =
        sequence({easeOut(rotateTo(0.4f, 135), 2.5f),
                  spawn({easeOut(rotateTo(0.4f, 270), 2.5f), easeIn(scaleTo(0.4f, 0), 7.0f)})});
    sprite->runAction(spawn({turn, bezierTo(0.8f, path)}));
    add(std::move(sprite), kFlyingZ);
    addSplash();
    pauseGlobalMenu();
    // Only the fish book button stands out while the fish flies into it.
    if (globalMenu_ != nullptr) {
        // Done after pauseGlobalMenu so that this opacity is the last one set. The tab may be
        // missing, hence the check.
        if (eng::MenuItemToggle* book = globalMenu_->tab(kBookTab)) book->setOpacity(255);
    }
}

// The splash stays invisible for 0.8 seconds, the length of the fish's curve, and appears at once
// when the fish arrives. Three pictures of 0.125 seconds then play for 0.375 seconds.
void Story::addSplash() {
    using namespace eng::act;
    const eng::Size design = eng::director().designSize();
    auto splash = eng::Sprite::create("index_sibuki_1.png");
    splash->setPosition((design.width - 320) / 2 + 158, 98);
    splash->setOpacity(0);
    splash->runAction(sequence(
        {delay(0.8f), fadeTo(0, 255),
         animate({"index_sibuki_1.png", "index_sibuki_2.png", "index_sibuki_3.png"}, 0.125f)}));
    add(std::move(splash), kFlyingZ);
}

// Shown after the last Donthave row. It compares targets with the current stock, reading both from
// the save, and changes neither.
void Story::showShortfallWindow() {
    std::array<int, story::kSlots> missing{};
    for (int k = 0; k < story::kSlots; ++k) {
        const int fish = save::missionFish(chara_, k);
        missing[k] = story::missingCount(save::missionFishTarget(chara_, k), save::fishHave(fish));
    }
    // With touches blocked, the scene is left through the window's close button.
    canAdvance_ = false;
    eng::Node* window = openPopup();
    window->add(
        eng::Sprite::create(ui::inLanguage("story_mission_nokori_window.png", languageCode_)));
    auto title = blackLabel(ui::localText(languageCode_, "不够！", "Not enough!"), 14);
    title->setPosition(0, -69);
    window->add(std::move(title));
    // slots holds slot numbers, not line numbers, so the fish and the missing count are looked up
    // through slots[line]. The loop also stops at the end of heights, so neither list is read past
    // its end.
    const std::vector<int> slots = story::shortSlots(story::requestCount(missionText()), missing);
    const std::vector<float> heights = story::shortfallLineHeights(slots.size());
    for (size_t line = 0; line < slots.size() && line < heights.size(); ++line) {
        const int k = slots[line];
        const int fish = save::missionFish(chara_, k);
        const float y = heights[line];
        auto picture = eng::Sprite::create(ui::format("index_fish_%d.png", fish));
        scaleToWidth(*picture, kShortfallFishWidth);
        picture->setPosition(-90, y);
        window->add(std::move(picture));
        // A request that is already covered shows OK: missing 2 gives ×2, missing 0 gives OK. The
        // left anchor keeps the texts of all lines starting at x 80.
        auto count =
            blackLabel(missing[k] > 0 ? ui::format("×%d", missing[k]) : std::string("OK"), 20);
        count->setAnchorPoint(eng::Vec2(0, 0.5f));
        count->setPosition(80, y);
        window->add(std::move(count));
        auto name = blackLabel(
            fishTable_->text(static_cast<size_t>(fish), data::nameColumn(languageCode_)), 14);
        name->setPosition(0, y);
        window->add(std::move(name));
    }
    addCloseButton(window);
    ui::popIn(window);
}

}  // namespace tidemew
