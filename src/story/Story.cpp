// Construction of the story scene.
#include "story/Story.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "engine/Engine.h"
#include "menu/GlobalMenu.h"
#include "menu/SubMenu.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
// Local orders of the scene's children: the text lies over the mission bubbles, and the two menus
// over both.
constexpr int kMissionZ = 6;
constexpr int kTextZ = 7;
constexpr int kGlobalMenuZ = 10;
constexpr int kSubMenuZ = 11;
constexpr float kMissionCatWidth = 52.0f;
constexpr const char* kStartMusic = "sound/bgm_chara_1.mp3";
// Names the scheduled callback so that it can unschedule itself.
constexpr const char* kLeaveKey = "leaveWithoutRows";
constexpr eng::Color3 kBlack(0, 0, 0);
constexpr float kFishX[3] = {-72, -8, 56};
// Each count starts 16 to the right of its fish, as -72 + 16 = -56; a new fish position needs a
// matching count position.
constexpr float kCountX[3] = {-56, 8, 72};
}  // namespace

std::shared_ptr<Story> Story::create(int chara) {
    return std::make_shared<Story>(chara);
}

Story::Story(int c) {
    eng::audio().preloadMusic(kStartMusic);
    eng::audio().playMusic(kStartMusic, true);
    cmd::send(cmd::gaViewStory(c));
    chara_ = c;
    setTouchEnabled(true);

    fishTable_ = &app().fishTable;
    esaTable_ = &app().esaTable;
    app().resumeSuppressed = 1;
    scriptTable_ = &app().scriptTables[story::scriptTableIndex(c)];

    coinNum_ = save::coinNum();
    // Only the number itself is copied and no other data depends on it, so relaxed ordering is
    // enough.
    pointNum_ = app().pointNum.load(std::memory_order_relaxed);
    hartNum_ = save::hartNum();
    hartCharaNum_ = save::hartChara(c);
    scriptRowCount_ = scriptTable_->size();
    // The fields go in by position: character, heart level, cleared flag, then the raw achievement
    // value, which is 0 or 100 and not a bool.
    const story::EpisodeKey key{c, hartCharaNum_, save::storyClear(c),
                                save::achievement("CompleteAllFishes")};
    rows_ = story::selectEpisode(*scriptTable_, key);

    canAdvance_ = true;
    changeImgFunction(false);
    buildMissionCat();
    buildMissionFishRow();
    buildTextLabel();
    // Tested before the mission flag, so a heart level with neither a script row nor a mission
    // leaves even when a mission is stored as open. The constructor still goes on to add both
    // menus afterwards.
    if (!story::hasRowToPlay(rows_)) {
        leaveWithoutRows();
    } else if (save::nowMission(c) == 1) {
        if (story::endingCondition(key)) {
            // The open repeat mission gives way to the ending episode.
            save::setNowMission(c, 0);
            // rows_ was selected with the same key that met the ending condition, so it needs no
            // new selection here.
            startScriptFunction();
        } else {
            enterOpenMission();
        }
    } else {
        startScriptFunction();
    }
    globalMenu_ = add(GlobalMenu::create(0, true), kGlobalMenuZ);
    subMenu_ = add(SubMenu::create(0, 1), kSubMenuZ);
    for (int n = 1; n <= 9; ++n) eng::audio().preloadEffect(ui::format("sound/se_story_%d.mp3", n));
    eng::audio().preloadEffect("sound/se_ed.mp3");
}

// Nothing is shown and nothing is written. The way back waits for the first frame after the fade
// that brought this scene in, which would otherwise overtake a scene change started before it.
void Story::leaveWithoutRows() {
    initFunction();
    // Takes back the true that the constructor set just before.
    canAdvance_ = false;
    schedule(
        [this](float) {
            // The callback stays scheduled through the transition and tries again; once that is
            // over it unschedules itself first, so the way back is taken once.
            if (eng::director().isInTransition()) return;
            unschedule(kLeaveKey);
            prevStoryTopFunction();
        },
        0, kLeaveKey);
}

// Resumes a mission left open on an earlier visit. The cursor goes one past the last script row (4
// for rows 0 to 3), which marks the script as already played.
void Story::enterOpenMission() {
    state_ = StoryState::Mission;
    scriptCursor_ = static_cast<int>(rows_.script.size());
    refreshMissionFunction();
}

void Story::buildMissionCat() {
    missionCat_ = add(eng::Node::create(), kMissionZ);
    auto cat = eng::Sprite::create("story_mission_cat.png");
    // Scales the cat to a width of 52 whatever the picture's size: 104 wide gives 0.5. The test
    // avoids dividing by zero when the picture has no width.
    if (cat->contentSize().width > 0) cat->setScale(kMissionCatWidth / cat->contentSize().width);
    cat->setPosition(visibleSize_.width / 2, 141);
    missionCat_->add(std::move(cat));
    auto bubbleSprite =
        eng::Sprite::create(ui::inLanguage("story_fukidashi_mission.png", languageCode_));
    bubbleSprite->setPosition(visibleSize_.width / 2, 176);
    missionCat_->add(std::move(bubbleSprite));
}

void Story::buildMissionFishRow() {
    missionFishRow_ = add(eng::Node::create(), kMissionZ);
    // The slots are placed relative to this node at the middle of the screen: at a visible width
    // of 320, the first fish sits at 160 - 72 = 88.
    missionFishRow_->setPosition(visibleSize_.width / 2, 144);
    for (int k = 0; k < 3; ++k) {
        missionFish_[k] = missionFishRow_->add(eng::Sprite::create("index_fish_1.png"));
        missionFish_[k]->setPosition(kFishX[k], 0);
    }
    for (int k = 0; k < 3; ++k) {
        auto label = eng::Label::create("×99", "Arial", 16);
        label->setColor(kBlack);
        // Anchored at the left edge, so a longer count grows to the right, away from its fish.
        label->setAnchorPoint(eng::Vec2(0, 1));
        label->setPosition(kCountX[k], 0);
        missionCount_[k] = missionFishRow_->add(std::move(label));
    }
    auto bubbleSprite =
        eng::Sprite::create(ui::inLanguage("story_fukidashi_mission.png", languageCode_));
    bubbleSprite->setPosition(0, 32);
    missionFishRow_->add(std::move(bubbleSprite));
}

void Story::buildTextLabel() {
    auto label = eng::Label::create(
        ui::localText(languageCode_, "台词\n台词\n台词", "Line\nLine\nLine"), "Arial", 16);
    label->setColor(kBlack);
    label->setPosition(visibleSize_.width / 2, 152);
    textLabel_ = add(std::move(label), kTextZ);
}

}  // namespace tidemew
