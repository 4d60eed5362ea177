// Construction of the fishing scene.
#include "fishing/Index.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "fishing/FishingRules.h"
#include "fishing/SlotText.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
// Builds the fishing scene. The constructor reads the saved settings, adds bars, cat, background,
// bubble and panels to the node tree, then hands over to the timer code to resume. The build steps
// leave raw pointers in members, which the cat, timer, catch and collection methods use without
// creating the nodes again. A generation number tells an older scene that a newer one has taken
// over. Touches that begin or move both go to addFishFunction, so a drag collects fish as a tap
// does.
constexpr int kReelRow = 3;
constexpr int kFirstDrinkRow = 4;
constexpr int kLastDrinkRow = 8;
constexpr int kBaseSlots = 25;
constexpr eng::Color3 kBlack(0, 0, 0);

// A stored row outside 0-9 (negative too) is read as 0; the key keeps its value.
int32_t rowOrZero(int32_t row) {
    // The cast turns a negative row into a huge unsigned value, so one comparison rejects both
    // ends: -1 becomes 4294967295 and gives 0, 9 stays 9, 10 gives 0.
    return static_cast<uint32_t>(row) > 9 ? 0 : row;
}

// Indexed by period, then layer: column 0 is the steady picture, column 1 the one that fades over
// it. The row order must match the values of periodOfHour.
const char* const kBackPictures[4][2] = {
    {"index_bg_asa_1.png", "index_bg_asa_2.png"},
    {"index_bg_hiru_1.png", "index_bg_hiru_2.png"},
    {"index_bg_yuugata_1.png", "index_bg_yuugata_2.png"},
    {"index_bg_yoru_1.png", "index_bg_yoru_2.png"},
};

std::shared_ptr<eng::Label> blackLabel(const std::string& text, float size) {
    auto label = eng::Label::create(text, "Arial", size);
    label->setColor(kBlack);
    return label;
}
}  // namespace

int32_t Index::newestGeneration_ = 0;

std::shared_ptr<Index> Index::create() {
    return std::make_shared<Index>();
}

// Raising the counter here makes older scenes superseded from this moment, before this one is
// shown. The order of the steps matters: later ones use members and saved values that earlier ones
// set.
Index::Index() : generation_(++newestGeneration_) {
    cmd::send(cmd::gaView("index"));
    eng::director().purgeCachedData();
    // A non-zero stored value means muted; 0 plays at full volume.
    eng::audio().setMusicVolume(save::bgm() != 0 ? 0.0f : 1.0f);
    eng::audio().setEffectsVolume(save::se() != 0 ? 0.0f : 1.0f);
    fishTable_ = &app().fishTable;
    app().fishingShown = 1;
    app().resumeSuppressed = 0;
    setTouchEnabled(true);
    designSize_ = eng::director().designSize();
    // Must come before the slot code below, which depends on fishLimit_, and before the timer text
    // is set from the saved time.
    readSavedState();
    buildBars();
    buildCat();
    buildBackground();
    buildBubble();
    buildFishButton();
    catchLayer_ = add(eng::Node::create(), 10);
    // Only reserves room: the vector is still empty after this line.
    slotStates_.reserve(fishLimit_);
    fishInfo_ = readSlotText(save::fishInfoStr(), fishLimit_);
    buildPresetPanel();
    buildCustomPanel();
    setTimerStringFunction();
    // Hides the bubble, panels and fish button through their pointers without null checks, so all
    // of them must have been built by now.
    initFunction();
    resumeFishFunction();
    buildHowtoPrompt();
    startSounds();
    copyHeartTotals();
}

Index::~Index() = default;

// The counter only rises, so a scene that has once become superseded stays so.
bool Index::isSuperseded() const {
    return generation_ != newestGeneration_;
}

void Index::readSavedState() {
    timerSeconds_ = save::timerTimeNew();
    customHours_ = customMinutes_ = customSeconds_ = 0;
    saoNum_ = rowOrZero(save::saoNum());
    esaNum_ = rowOrZero(save::esaNum());
    reelOn_ = save::selectSpecial(kReelRow) != 0;
    coins_ = save::coinNum();
    totalFish_ = save::totalFishNum();
    pendingSlots_.reset();
    // 25 slots plus one for each of the rows 4 to 8 that is selected: rows 4 and 6 give 27, all
    // five give 30.
    fishLimit_ = kBaseSlots;
    for (int row = kFirstDrinkRow; row <= kLastDrinkRow; ++row) {
        if (save::selectSpecial(row) != 0) ++fishLimit_;
    }
}

void Index::buildBars() {
    globalMenu_ = add(GlobalMenu::create(1, false), 10);
    subMenu_ = add(SubMenu::create(0, 0), 10);
}

// The picture and the button are separate nodes at one position. Poses can therefore swap the
// sprite while the button and its callback stay in place.
void Index::buildCat() {
    const eng::Vec2 at = rules::catPosition(visibleSize_);
    auto cat = eng::Sprite::create("index_cat_1.png");
    cat->setPosition(at);
    catSprite_ = add(cat, 1);
    auto button = eng::MenuItemImage::create("index_btn_cat.png", "index_btn_cat.png",
                                             [this](eng::MenuItem* s) { btnCatCallback(s); });
    button->setPosition(at);
    auto menu = eng::Menu::create();
    catButton_ = menu->add(button);
    addChild(menu, 10);
}

void Index::buildBackground() {
    const int64_t now = eng::clock().now();
    // The local hour picks the picture row: at 17 the period is 2, the third row.
    // catScriptFunction chooses the cat's lines by the same period_.
    period_ = rules::periodOfHour(eng::clock().localTime(now).tm_hour);
    const eng::Vec2 centre(visibleSize_.width / 2, visibleSize_.height / 2);
    auto back = eng::Sprite::create(kBackPictures[period_][0]);
    back->setPosition(centre);
    backPicture_ = add(back, 0);
    auto front = eng::Sprite::create(kBackPictures[period_][1]);
    front->setPosition(centre);
    frontPicture_ = add(front, 0);
    // One cycle lasts 3.2 seconds: the front picture fades out, stays hidden, fades in and stays
    // shown, 0.8 seconds each, so the two pictures alternate.
    frontPicture_->runAction(eng::act::repeatForever(
        eng::act::sequence({eng::act::fadeTo(0.8f, 0), eng::act::delay(0.8f),
                            eng::act::fadeTo(0.8f, 255), eng::act::delay(0.8f)})));
}

void Index::buildBubble() {
    auto sprite = eng::Sprite::create("common_fukidashi_1.png");
    // Centres a layout 480 high in the design height: at a height of 568 the margin is 44, so the
    // bubble sits at 397.
    sprite->setPosition(visibleSize_.width / 2, (designSize_.height - 480) / 2 + 353);
    sprite->setOpacity(190);
    bubble_ = add(sprite, 5);
    const eng::Size size = bubble_->contentSize();
    auto setting = eng::MenuItemImage::create("common_btn_fukidashi_setting_off.png",
                                              "common_btn_fukidashi_setting_on.png",
                                              [this](eng::MenuItem* s) { btnEditCallback(s); });
    setting->setPosition(size.width, size.height);
    auto menu = eng::Menu::create();
    bubbleSettingButton_ = menu->add(setting);
    bubble_->addChild(menu, 10);
    // Both labels are children of the bubble and share one spot, so at most one may be visible at
    // a time. initFunction hides both before a caller shows the one it needs.
    const eng::Vec2 textAt(size.width / 2, size.height / 2 + 4);
    timerLabel_ = bubble_->add(blackLabel("00:00:00", 32), 1);
    timerLabel_->setPosition(textAt);
    talkLabel_ = bubble_->add(blackLabel(ui::localText(languageCode_, "你好", "Hi!"), 16), 1);
    talkLabel_->setPosition(textAt);
}

void Index::buildFishButton() {
    auto button =
        eng::MenuItemImage::create(ui::withLanguage("index_btn_fish_off_%s.png", languageCode_),
                                   ui::withLanguage("index_btn_fish_on_%s.png", languageCode_),
                                   [this](eng::MenuItem* s) { btnStartSettingCallback(s); });
    // Four points above the bubble's centre, so the two nearly coincide; endScriptCallback shows
    // either the timer bubble or this button.
    button->setPosition(visibleSize_.width / 2, (designSize_.height - 480) / 2 + 357);
    auto menu = eng::Menu::create();
    fishButton_ = menu->add(button);
    addChild(menu, 8);
}

void Index::buildHowtoPrompt() {
    if (save::firstHowto() != 0) return;
    // Layer 9 covers the fish button on layer 8 and the bubble on layer 5, while the prompt
    // follows on the same layer.
    dimLayer_ = add(ui::makeDimLayer(), 9);
    auto prompt = eng::Node::create();
    prompt->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 48);
    howtoPrompt_ = add(prompt, 9);
    howtoPrompt_->addChild(eng::Sprite::create("common_message_bg.png"));
    auto yes = eng::MenuItemImage::create(ui::inLanguage("common_btn_yes_off.png", languageCode_),
                                          ui::inLanguage("common_btn_yes_on.png", languageCode_),
                                          [this](eng::MenuItem* s) { btnHowtoOkCallback(s); });
    yes->setPosition(64, -106);
    auto no = eng::MenuItemImage::create(ui::inLanguage("common_btn_no_off.png", languageCode_),
                                         ui::inLanguage("common_btn_no_on.png", languageCode_),
                                         [this](eng::MenuItem* s) { btnHowtoXCallback(s); });
    no->setPosition(-64, -106);
    auto menu = eng::Menu::create();
    menu->addChild(yes);
    menu->addChild(no);
    howtoPrompt_->addChild(menu);
    const char* text =
        ui::localText(languageCode_, "要查看玩法吗？\n \n※ 右下的「设定」\n可以随时查看玩法。",
                      "Would you like to see\nhow to play?\n \n※ \"Settings\" at the "
                      "bottom\nright shows it any time.");
    howtoPrompt_->addChild(blackLabel(text, 16));
    ui::popIn(howtoPrompt_, 0.3f);
    // Marked when the prompt is shown, not when it is answered, so leaving the scene without a
    // choice does not bring it back.
    save::setFirstHowto(1);
}

void Index::startSounds() {
    eng::audio().playMusic("sound/bgm_top.mp3", true);
    for (const char* effect : {"sound/se_click.mp3", "sound/se_top_sao.mp3",
                               "sound/se_top_get1.mp3", "sound/se_top_get2.mp3"}) {
        eng::audio().preloadEffect(effect);
    }
}

// Fills the totals once from the per-character values. A total that is already non-zero is kept,
// and the flag is written last, so a run cut short can be repeated without overwriting what it had
// copied.
void Index::copyHeartTotals() {
    if (save::hartCharaCopyFlg() == 1) return;
    for (int chara = 1; chara <= 5; ++chara) {
        if (save::hartCharaTotal(chara) == 0)
            save::setHartCharaTotal(chara, save::hartChara(chara));
    }
    save::setHartCharaCopyFlg(1);
}

// Only the first touch of the list counts; further fingers are ignored.
void Index::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    if (!touches.empty()) addFishFunction(touches.front().location);
}

void Index::onTouchesMoved(const std::vector<eng::Touch>& touches) {
    if (!touches.empty()) addFishFunction(touches.front().location);
}

// Lifting the finger ends nothing: the batch closes by the wait that collectFish starts.
void Index::onTouchesEnded(const std::vector<eng::Touch>&) {}
void Index::onTouchesCancelled(const std::vector<eng::Touch>&) {}
// The global menu bar handles the Back key.
void Index::keyBackClicked() {}
void Index::keyMenuClicked() {}

}  // namespace tidemew
