// The story state machine each touch advances, and the display of one script row.
#include "core/AppState.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "save/SaveKeys.h"
#include "story/Story.h"
#include "story/StoryEnd.h"
#include "story/StoryTop.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kBackgroundZ = 0;
constexpr int kCharaZ = 1;
constexpr int kBubbleZ = 2;
constexpr int kCatFaceZ = 3;
constexpr int kNamePlateZ = 4;
constexpr float kImageWaitSeconds = 0.3f;
constexpr float kTextFadeSeconds = 0.18f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kStoryTopFade = 0.6f;
constexpr float kEndingFade = 4.0f;
constexpr const char* kTopMusic = "sound/bgm_top.mp3";
const char* const kNothing = "-";

// A negative cursor is tested first, because the cast would turn it into a huge number. An empty
// list is exhausted at cursor 0, and a list of two rows at cursor 2.
bool exhausted(const std::vector<const CsvRow*>& rows, int cursor) {
    return cursor < 0 || static_cast<size_t>(cursor) >= rows.size();
}

const CsvRow* rowAt(const std::vector<const CsvRow*>& rows, int cursor) {
    return exhausted(rows, cursor) ? nullptr : rows[static_cast<size_t>(cursor)];
}
}  // namespace

// One call makes one step. A state with rows left shows the next one and returns; when its list is
// used up, control falls through to the follow-up steps below. What matches none of them, such as
// No, Baded, Prev or Normal with a mission already open, ends at the story top.
void Story::startScriptFunction() {
    const int32_t open = save::nowMission(chara_);
    if (state_ == StoryState::Gooded) {
        // The heart is saved before the scene change starts, and touches are blocked so that this
        // step cannot run twice during the long fade.
        addEpisodeHeart();
        canAdvance_ = false;
        pauseGlobalMenu();
        runEdFunction();
        return;
    }
    if (state_ == StoryState::Normal && showNextRow(rows_.script, scriptCursor_)) return;
    if (state_ == StoryState::No && showNextRow(rows_.no, noCursor_)) return;
    if (state_ == StoryState::Donthave && showNextRow(rows_.donthave, donthaveCursor_)) return;
    if (state_ == StoryState::Present && showNextRow(rows_.present, presentCursor_)) {
        // The check comes after showNextRow has moved the cursor, so the state changes while the
        // last row is still on screen. With two rows, the second call leaves the cursor at 2 and
        // the next touch opens the reward.
        if (exhausted(rows_.present, presentCursor_) && rows_.getitem != nullptr)
            state_ = StoryState::Getitem;
        return;
    }
    if (state_ == StoryState::PresentEd && showNextRow(rows_.present, presentCursor_)) {
        // As with the reward, the switch happens while the last row is showing, so the next touch
        // goes to the ending.
        if (exhausted(rows_.present, presentCursor_)) state_ = StoryState::Gooded;
        return;
    }
    if (state_ == StoryState::Baded && showNextRow(rows_.baded, badedCursor_)) return;
    if (state_ == StoryState::Getitem) {
        // The state may change only after the call, because currentRow finds the reward row
        // through Getitem.
        getItemFunction();
        state_ = StoryState::Prev;
        return;
    }
    // A mission that is already open is not started again, which would write its slots anew.
    if (state_ == StoryState::Normal && open == 0) {
        startMissionFunction();
        return;
    }
    // These two states wait for the present or refuse button, so stepping here must not fall
    // through to the story top and skip the answer.
    if (state_ == StoryState::Mission || state_ == StoryState::Ed) return;
    if (state_ == StoryState::Donthave) {
        showShortfallWindow();
        state_ = StoryState::Prev;
        return;
    }
    prevStoryTopFunction();
}

// The row step: the row at the cursor of the state's list, or false when the list is used up.
bool Story::showNextRow(const std::vector<const CsvRow*>& list, int& cursor) {
    const CsvRow* row = rowAt(list, cursor);
    if (row == nullptr) return false;
    // Must run before the cursor moves: currentRow reads the same list at the same cursor, so the
    // pictures and sounds belong to the text being shown.
    changeImgFunction(true);
    // Hides the mission parts as well as the bubble and the text; the two needed for a row are
    // then switched on again.
    initFunction();
    if (bubble_ != nullptr) bubble_->setVisible(true);
    textLabel_->setVisible(true);
    // The language code selects the column, so each supported language needs its own description
    // column in the script.
    textLabel_->setString(story::displayText(story::cell(*row, "description_" + languageCode_)));
    textFadeInFunction();
    ++cursor;
    return true;
}

// The states with their own list come first, and give null when that list is used up. For the
// others an open mission wins over the script rows, whatever scriptCursor_ says; otherwise the
// mission row stands in once the script has run out.
const CsvRow* Story::currentRow() const {
    if (state_ == StoryState::No) return rowAt(rows_.no, noCursor_);
    if (state_ == StoryState::Donthave) return rowAt(rows_.donthave, donthaveCursor_);
    if (state_ == StoryState::Present || state_ == StoryState::PresentEd)
        return rowAt(rows_.present, presentCursor_);
    if (state_ == StoryState::Baded) return rowAt(rows_.baded, badedCursor_);
    if (state_ == StoryState::Getitem) return rows_.getitem;
    if (save::nowMission(chara_) == 1) return rows_.mission;
    const CsvRow* script = rowAt(rows_.script, scriptCursor_);
    return script != nullptr ? script : rows_.mission;
}

// Rebuilds the pictures from currentRow, so state_ and the cursors must be set beforehand. Without
// a row the old pictures are still removed and bubble_ stays null, which is why callers check it.
void Story::changeImgFunction(bool purge) {
    removeRowPictures();
    const CsvRow* row = currentRow();
    if (row != nullptr) {
        showBackground(*row);
        showBubble(*row);
        showCharaPicture(*row);
    }
    // Puts the scene back in place in case a shake from the previous row was cut short, since
    // stopAllActions would leave it at an offset.
    setPosition(0, 0);
    setScale(1.0f);
    stopAllActions();
    // Has to follow stopAllActions. Started earlier, the timer would be stopped with the rest and
    // imageWait_ would stay true, blocking touches. The row's shake also runs on the scene, so the
    // sounds and effects come later still.
    startImageWait();
    if (row != nullptr) playRowSounds(*row);
    if (purge) eng::director().purgeCachedData();
}

void Story::removeRowPictures() {
    // Loops over the addresses of the members so that each one can be reset to null; a pointer to
    // a removed sprite must not be used for the next row.
    for (eng::Sprite** sprite : {&background_, &charaPicture_, &bubble_, &catFace_, &namePlate_}) {
        if (*sprite != nullptr) (*sprite)->removeFromParent();
        *sprite = nullptr;
    }
}

void Story::showBackground(const CsvRow& row) {
    const std::string bg = story::cell(row, "bg");
    // The value black selects a picture shared by the characters; anything else is part of a file
    // name, so character 2 with 3 gives story_2_bg_3.png.
    const std::string picture = bg == "black"
                                    ? std::string("story_common_bg_black.png")
                                    : ui::format("story_%d_bg_%s.png", chara_, bg.c_str());
    background_ = add(eng::Sprite::create(picture), kBackgroundZ);
    background_->setPosition(visibleOrigin_.x + visibleSize_.width / 2,
                             visibleOrigin_.y + visibleSize_.height / 2);
}

void Story::showBubble(const CsvRow& row) {
    const bool cat = story::cell(row, "cat") == "cat";
    bubble_ =
        add(eng::Sprite::create(cat ? "story_fukidashi_cat.png" : "story_fukidashi_chara.png"),
            kBubbleZ);
    // Centred, with its bottom edge on the bottom of the screen.
    bubble_->setPosition(visibleSize_.width / 2, bubble_->contentSize().height / 2);
    // For any other speaker catFace_ keeps the null set by removeRowPictures.
    if (cat) {
        const std::string face = story::cell(row, "cat_face");
        catFace_ = add(eng::Sprite::create(ui::format("story_fukidashi_cat_%s.png", face.c_str())),
                       kCatFaceZ);
        catFace_->setPosition(visibleSize_.width / 2 - 126, 227);
    }
    std::string name = story::cell(row, "name");
    // A dash stands for the character's own name plate, which is filed under the character number,
    // so character 3 uses 3 in the file name.
    if (name == kNothing) name = std::to_string(chara_);
    namePlate_ = add(eng::Sprite::create(ui::format("story_fukidashi_name_%s_%s.png", name.c_str(),
                                                    languageCode_.c_str())),
                     kNamePlateZ);
    namePlate_->setPosition(visibleSize_.width / 2 - 92, 207);
}

// A dash in the chara column means no picture, and charaPicture_ stays null. Otherwise the number
// of frames decides between a still and an endless animation.
void Story::showCharaPicture(const CsvRow& row) {
    const std::string key = story::cell(row, "chara");
    if (key == kNothing) return;
    const std::vector<std::string> frames = getArrayFunction(story::cell(row, "animation"), "=");
    const std::vector<std::string> place = getArrayFunction(story::cell(row, "position"), "=");
    if (frames.size() < 2) {
        charaPicture_ = add(
            eng::Sprite::create(ui::format("story_%d_chara_%s.png", chara_, key.c_str())), kCharaZ);
    } else {
        // This picture is just what the sprite starts with; the animation replaces it with the
        // frames listed in the row.
        charaPicture_ =
            add(eng::Sprite::create(ui::format("story_%d_chara_1.png", chara_)), kCharaZ);
        std::vector<std::string> pictures;
        for (const std::string& n : frames) {
            pictures.push_back(
                ui::format("story_%d_chara_%s_%d.png", chara_, key.c_str(), leadingInt(n)));
        }
        // The time in the row covers a whole cycle, not one frame: 2 seconds over 4 frames give
        // 0.5 each. At least two frames are certain here, so the divisor is never zero.
        const float cycle = static_cast<float>(leadingInt(story::cell(row, "animation_time")));
        const float perFrame = cycle / static_cast<float>(frames.size());
        charaPicture_->runAction(eng::act::repeatForever(eng::act::animate(pictures, perFrame)));
    }
    // Without both coordinates the picture goes to the centre of the visible area.
    if (place.size() < 2) {
        charaPicture_->setPosition(visibleOrigin_.x + visibleSize_.width / 2,
                                   visibleOrigin_.y + visibleSize_.height / 2);
        return;
    }
    // Positions in the script are meant for a 320 by 480 area centred in the design size. On a
    // design of 384 by 568, 160=240 becomes (192, 284).
    const eng::Size design = eng::director().designSize();
    charaPicture_->setPosition(
        static_cast<float>(leadingInt(place[0])) + (design.width - 320) / 2,
        static_cast<float>(leadingInt(place[1])) + (design.height - 480) / 2);
}

// Touches are dropped for 0.3 seconds after new pictures appear, so quick tapping cannot skip a
// row unseen.
void Story::startImageWait() {
    imageWait_ = true;
    runAction(eng::act::sequence({eng::act::delay(kImageWaitSeconds),
                                  eng::act::callFunc([this] { btnCatWaitFunction(); })}));
}

// A dash means nothing to do in each of the three columns. For music that lets the current track
// play on, while none stops it and a number starts a character track.
void Story::playRowSounds(const CsvRow& row) {
    const std::string effect = story::cell(row, "effect");
    if (effect != kNothing) storyEffectFunction(leadingInt(effect));
    const std::string se = story::cell(row, "se");
    if (se != kNothing) storySeFunction(leadingInt(se));
    const std::string bgm = story::cell(row, "bgm");
    if (bgm == "none") {
        eng::audio().stopMusic();
    } else if (bgm == "top") {
        eng::audio().preloadMusic(kTopMusic);
        eng::audio().playMusic(kTopMusic, true);
    } else if (bgm != kNothing) {
        storyBgmFunction(leadingInt(bgm));
    }
}

void Story::textFadeInFunction() {
    textLabel_->setOpacity(0);
    textLabel_->runAction(eng::act::fadeTo(kTextFadeSeconds, 255));
}

// Clears the parts that script rows and missions share; the caller then shows what it needs. The
// bubble can be null when there was no row to draw.
void Story::initFunction() {
    if (bubble_ != nullptr) bubble_->setVisible(false);
    missionFishRow_->setVisible(false);
    missionCat_->setVisible(false);
    textLabel_->setVisible(false);
}

std::vector<std::string> Story::getArrayFunction(const std::string& text,
                                                 const std::string& delimiters) const {
    return story::splitText(text, delimiters);
}

std::string Story::Replace(const std::string& text, const std::string& search,
                           const std::string& replacement) const {
    return story::replaceAll(text, search, replacement);
}

void Story::storySeFunction(int number) {
    const std::string name = ui::format("sound/se_story_%d.mp3", number);
    eng::audio().preloadEffect(name);
    eng::audio().playEffect(name);
}

void Story::storyBgmFunction(int number) {
    const std::string name = ui::format("sound/bgm_chara_%d.mp3", number);
    eng::audio().preloadMusic(name);
    eng::audio().playMusic(name, true);
}

// Number 1 is the one effect: a shake of the whole scene in five moves of 0.05 seconds. It ends at
// (0, 0) after 0.25 seconds, before the image wait lets touches through again.
void Story::storyEffectFunction(int number) {
    if (number != 1) return;
    using eng::act::moveTo;
    runAction(eng::act::sequence(
        {moveTo(kShakeStepSeconds, eng::Vec2(12, 12)), moveTo(kShakeStepSeconds, eng::Vec2(-6, -6)),
         moveTo(kShakeStepSeconds, eng::Vec2(8, 8)), moveTo(kShakeStepSeconds, eng::Vec2(-10, -10)),
         moveTo(kShakeStepSeconds, eng::Vec2(0, 0))}));
}

void Story::btnCatWaitFunction() {
    imageWait_ = false;
}

// Blocking touches first keeps a second tap during the fade from starting another scene change.
// The top music replaces whatever track the story was playing.
void Story::prevStoryTopFunction() {
    canAdvance_ = false;
    eng::audio().preloadMusic(kTopMusic);
    eng::audio().playMusic(kTopMusic, true);
    ui::changeScene(StoryTop::create(), kStoryTopFade);
}

void Story::runEdFunction() {
    canAdvance_ = false;
    ui::changeScene(StoryEnd::create(chara_), kEndingFade);
}

// Leaves directly instead of going through startScriptFunction, so it works although canAdvance_
// is false while a window is open.
void Story::btnCloseCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    prevStoryTopFunction();
}

// A touch that comes too early is dropped, not remembered. canAdvance_ is off while buttons, a
// window or a scene change are in charge; imageWait_ covers the short pause after each new
// picture.
void Story::onTouchesEnded(const std::vector<eng::Touch>& /*touches*/) {
    if (!canAdvance_ || imageWait_) return;
    ui::playClick();
    startScriptFunction();
}

}  // namespace tidemew
