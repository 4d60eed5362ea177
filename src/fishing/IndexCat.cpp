// The cat: its talk, its poses and the first-run prompt's buttons.
#include "core/ScreenFactory.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "fishing/CatLines.h"
#include "fishing/FishingRules.h"
#include "fishing/Index.h"
#include "ui/Random.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
// Changes what the cat shows and says. Each pose replaces the cat's sprite, and casting and
// hooking play a short animation that leads into the same endless waiting loop. A press on the cat
// puts talk into the bubble for four seconds, after which the timer bubble or the fish button
// returns. Both switches begin with initFunction, which clears the shared bubble, panels and
// button.
constexpr int kTalkTag = 0;
constexpr float kTalkSeconds = 4.0f;

// Plays the numbered pictures in the given order; a repeated number, as in 6, 10, 10, holds that
// picture longer.
eng::FiniteActionPtr frames(std::initializer_list<int> numbers, float seconds) {
    std::vector<std::string> pictures;
    for (int n : numbers) pictures.push_back(ui::format("index_cat_%d.png", n));
    return eng::act::animate(std::move(pictures), seconds);
}
}  // namespace

// The common starting state: callers run it first and then show what they need. The settings
// button is switched on inside a hidden bubble, so it appears with the bubble unless the caller
// hides it again.
void Index::initFunction() {
    timerLabel_->setVisible(false);
    talkLabel_->setVisible(false);
    bubbleSettingButton_->setVisible(true);
    bubble_->setVisible(false);
    presetPanel_->setVisible(false);
    customPanel_->setVisible(false);
    fishButton_->setVisible(false);
}

void Index::catScriptFunction() {
    // Guards the lookup in catLine: a period outside 0-3 leaves the talk empty.
    if (period_ < 0 || period_ > 3) {
        talkLabel_->setString("");
        return;
    }
    const int line = ui::indexBelow(rules::kCatLinesPerPeriod, ui::randomFraction());
    talkLabel_->setString(rules::catLine(period_, line, languageCode_));
}

void Index::btnCatCallback(eng::MenuItem*) {
    ui::playClick();
    // A talk wait still running from before would otherwise end the new talk early.
    stopActionByTag(kTalkTag);
    catButton_->setEnabled(false);
    auto talk =
        eng::act::sequence({eng::act::delay(kTalkSeconds),
                            eng::act::callFuncN([this](eng::Node* n) { endScriptCallback(n); })});
    talk->setTag(kTalkTag);
    runAction(talk);
    initFunction();
    talkLabel_->setVisible(true);
    bubble_->setVisible(true);
    // Has to follow initFunction, which has just made this button visible.
    bubbleSettingButton_->setVisible(false);
    catScriptFunction();
    ui::popIn(bubble_);
}

void Index::endScriptCallback(eng::Node*) {
    catButton_->setEnabled(true);
    initFunction();
    // Seconds left on the timer bring its bubble back; at 0 the player gets the button to start
    // fishing instead.
    if (remainingSeconds_ != 0) {
        showTimerBubble();
        return;
    }
    fishButton_->setVisible(true);
    ui::popIn(fishButton_);
}

// Actions run on the sprite, so a new sprite starts without the old pose's animation. When this is
// reached from a sprite's own sequence, the node passed to that callback is the one removed here
// and should not be used afterwards.
void Index::replaceCat(const std::string& picture) {
    if (catSprite_ != nullptr) catSprite_->removeFromParent();
    auto cat = eng::Sprite::create(picture);
    cat->setPosition(rules::catPosition(visibleSize_));
    catSprite_ = add(cat, 1);
}

void Index::catIdle() {
    replaceCat("index_cat_1.png");
}

void Index::catResting() {
    replaceCat("index_cat_7.png");
}

void Index::catCasting() {
    replaceCat("index_cat_2.png");
    catSprite_->runAction(eng::act::sequence(
        {frames({6, 10, 10}, 0.4f),
         eng::act::callFuncN([this](eng::Node* n) { catAnimationFunction(n, nullptr); })}));
}

void Index::catHooking() {
    replaceCat("index_cat_8.png");
    catSprite_->runAction(eng::act::sequence(
        {frames({9, 10, 10, 10}, 0.1f),
         eng::act::callFuncN([this](eng::Node* n) { catAnimationFunction(n, nullptr); })}));
}

void Index::catAnimationFunction(eng::Node*, void* data) {
    replaceCat("index_cat_2.png");
    // With no data the waiting loop starts; any other pointer leaves the still picture. Casting
    // and hooking both pass null.
    if (data != nullptr) return;
    catSprite_->runAction(eng::act::repeatForever(frames({2, 3, 2, 4}, 0.5f)));
}

void Index::btnHowtoOkCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::HowToTop), 0.3f);
}

void Index::btnHowtoXCallback(eng::MenuItem*) {
    ui::playClick();
    howtoPrompt_->setVisible(false);
    dimLayer_->setVisible(false);
}

}  // namespace tidemew
