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

bool exhausted(const std::vector<const CsvRow*>& rows, int cursor) {
    return cursor < 0 || static_cast<size_t>(cursor) >= rows.size();
}

const CsvRow* rowAt(const std::vector<const CsvRow*>& rows, int cursor) {
    return exhausted(rows, cursor) ? nullptr : rows[static_cast<size_t>(cursor)];
}
}  // namespace

void Story::startScriptFunction() {
    const int32_t open = save::nowMission(chara);
    if (state == StoryState::Gooded) {
        addEpisodeHeart();
        canAdvance = false;
        pauseGlobalMenu();
        runEdFunction();
        return;
    }
    if (state == StoryState::Normal && showNextRow(rows.script, scriptCursor)) return;
    if (state == StoryState::No && showNextRow(rows.no, noCursor)) return;
    if (state == StoryState::Donthave && showNextRow(rows.donthave, donthaveCursor)) return;
    if (state == StoryState::Present && showNextRow(rows.present, presentCursor)) {
        if (exhausted(rows.present, presentCursor) && rows.getitem != nullptr)
            state = StoryState::Getitem;
        return;
    }
    if (state == StoryState::PresentEd && showNextRow(rows.present, presentCursor)) {
        if (exhausted(rows.present, presentCursor)) state = StoryState::Gooded;
        return;
    }
    if (state == StoryState::Baded && showNextRow(rows.baded, badedCursor)) return;
    if (state == StoryState::Getitem) {
        getItemFunction();
        state = StoryState::Prev;
        return;
    }
    if (state == StoryState::Normal && open == 0) {
        startMissionFunction();
        return;
    }
    if (state == StoryState::Mission || state == StoryState::Ed) return;
    if (state == StoryState::Donthave) {
        showShortfallWindow();
        state = StoryState::Prev;
        return;
    }
    prevStoryTopFunction();
}

// The row step: the row at the cursor of the state's list, or false when the list is used up.
bool Story::showNextRow(const std::vector<const CsvRow*>& list, int& cursor) {
    const CsvRow* row = rowAt(list, cursor);
    if (row == nullptr) return false;
    changeImgFunction(true);
    initFunction();
    if (bubble != nullptr) bubble->setVisible(true);
    textLabel->setVisible(true);
    textLabel->setString(story::displayText(story::cell(*row, "description_" + languageCode)));
    textFadeInFunction();
    ++cursor;
    return true;
}

const CsvRow* Story::currentRow() const {
    if (state == StoryState::No) return rowAt(rows.no, noCursor);
    if (state == StoryState::Donthave) return rowAt(rows.donthave, donthaveCursor);
    if (state == StoryState::Present || state == StoryState::PresentEd)
        return rowAt(rows.present, presentCursor);
    if (state == StoryState::Baded) return rowAt(rows.baded, badedCursor);
    if (state == StoryState::Getitem) return rows.getitem;
    if (save::nowMission(chara) == 1) return rows.mission;
    const CsvRow* script = rowAt(rows.script, scriptCursor);
    return script != nullptr ? script : rows.mission;
}

void Story::changeImgFunction(bool purge) {
    removeRowPictures();
    const CsvRow* row = currentRow();
    if (row != nullptr) {
        showBackground(*row);
        showBubble(*row);
        showCharaPicture(*row);
    }
    setPosition(0, 0);
    setScale(1.0f);
    stopAllActions();
    startImageWait();
    if (row != nullptr) playRowSounds(*row);
    if (purge) eng::director().purgeCachedData();
}

void Story::removeRowPictures() {
    for (eng::Sprite** sprite : {&background, &charaPicture, &bubble, &catFace, &namePlate}) {
        if (*sprite != nullptr) (*sprite)->removeFromParent();
        *sprite = nullptr;
    }
}

void Story::showBackground(const CsvRow& row) {
    const std::string bg = story::cell(row, "bg");
    const std::string picture = bg == "black" ? std::string("story_common_bg_black.png")
                                              : ui::format("story_%d_bg_%s.png", chara, bg.c_str());
    background = add(eng::Sprite::create(picture), kBackgroundZ);
    background->setPosition(visibleOrigin.x + visibleSize.width / 2,
                            visibleOrigin.y + visibleSize.height / 2);
}

void Story::showBubble(const CsvRow& row) {
    const bool cat = story::cell(row, "cat") == "cat";
    bubble = add(eng::Sprite::create(cat ? "story_fukidashi_cat.png" : "story_fukidashi_chara.png"),
                 kBubbleZ);
    // Centred, with its bottom edge on the bottom of the screen.
    bubble->setPosition(visibleSize.width / 2, bubble->contentSize().height / 2);
    if (cat) {
        const std::string face = story::cell(row, "cat_face");
        catFace = add(eng::Sprite::create(ui::format("story_fukidashi_cat_%s.png", face.c_str())),
                      kCatFaceZ);
        catFace->setPosition(visibleSize.width / 2 - 126, 227);
    }
    std::string name = story::cell(row, "name");
    if (name == kNothing) name = std::to_string(chara);
    namePlate = add(eng::Sprite::create(ui::format("story_fukidashi_name_%s_%s.png", name.c_str(),
                                                   languageCode.c_str())),
                    kNamePlateZ);
    namePlate->setPosition(visibleSize.width / 2 - 92, 207);
}

void Story::showCharaPicture(const CsvRow& row) {
    const std::string key = story::cell(row, "chara");
    if (key == kNothing) return;
    const std::vector<std::string> frames = getArrayFunction(story::cell(row, "animation"), "=");
    const std::vector<std::string> place = getArrayFunction(story::cell(row, "position"), "=");
    if (frames.size() < 2) {
        charaPicture = add(
            eng::Sprite::create(ui::format("story_%d_chara_%s.png", chara, key.c_str())), kCharaZ);
    } else {
        charaPicture = add(eng::Sprite::create(ui::format("story_%d_chara_1.png", chara)), kCharaZ);
        std::vector<std::string> pictures;
        for (const std::string& n : frames) {
            pictures.push_back(
                ui::format("story_%d_chara_%s_%d.png", chara, key.c_str(), leadingInt(n)));
        }
        const float cycle = static_cast<float>(leadingInt(story::cell(row, "animation_time")));
        const float perFrame = cycle / static_cast<float>(frames.size());
        charaPicture->runAction(eng::act::repeatForever(eng::act::animate(pictures, perFrame)));
    }
    if (place.size() < 2) {
        charaPicture->setPosition(visibleOrigin.x + visibleSize.width / 2,
                                  visibleOrigin.y + visibleSize.height / 2);
        return;
    }
    const eng::Size design = eng::director().designSize();
    charaPicture->setPosition(static_cast<float>(leadingInt(place[0])) + (design.width - 320) / 2,
                              static_cast<float>(leadingInt(place[1])) + (design.height - 480) / 2);
}

void Story::startImageWait() {
    imageWait = true;
    runAction(eng::act::sequence({eng::act::delay(kImageWaitSeconds),
                                  eng::act::callFunc([this] { btnCatWaitFunction(); })}));
}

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
    textLabel->setOpacity(0);
    textLabel->runAction(eng::act::fadeTo(kTextFadeSeconds, 255));
}

void Story::initFunction() {
    if (bubble != nullptr) bubble->setVisible(false);
    missionFishRow->setVisible(false);
    missionCat->setVisible(false);
    textLabel->setVisible(false);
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

void Story::storyEffectFunction(int number) {
    if (number != 1) return;
    using eng::act::moveTo;
    runAction(eng::act::sequence(
        {moveTo(kShakeStepSeconds, eng::Vec2(12, 12)), moveTo(kShakeStepSeconds, eng::Vec2(-6, -6)),
         moveTo(kShakeStepSeconds, eng::Vec2(8, 8)), moveTo(kShakeStepSeconds, eng::Vec2(-10, -10)),
         moveTo(kShakeStepSeconds, eng::Vec2(0, 0))}));
}

void Story::btnCatWaitFunction() {
    imageWait = false;
}

void Story::prevStoryTopFunction() {
    canAdvance = false;
    eng::audio().preloadMusic(kTopMusic);
    eng::audio().playMusic(kTopMusic, true);
    ui::changeScene(StoryTop::create(), kStoryTopFade);
}

void Story::runEdFunction() {
    canAdvance = false;
    ui::changeScene(StoryEnd::create(chara), kEndingFade);
}

void Story::btnCloseCallback(eng::MenuItem* /*sender*/) {
    ui::playClick();
    prevStoryTopFunction();
}

void Story::onTouchesEnded(const std::vector<eng::Touch>& /*touches*/) {
    if (!canAdvance || imageWait) return;
    ui::playClick();
    startScriptFunction();
}

}  // namespace tidemew
