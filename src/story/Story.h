/*
 * Declares the story scene whose methods, spread over several source files, work on one shared set
 * of members. The constructor reads the saved values, selects the episode's rows once and builds
 * the mission and text nodes; it then starts the script, reopens a stored mission or schedules the
 * way back. From there state_, the cursors and the flags carry the progress between calls. Tables
 * and rows are borrowed from the application, and nodes belong to the scene tree, so the raw
 * pointers here own nothing.
 */
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenLayer.h"
#include "data/CsvTable.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "story/EpisodeRules.h"
#include "story/StoryState.h"

namespace tidemew {

// Only pointers to the menus are held here, so their full headers are needed just where they are
// created or used.
class GlobalMenu;
class SubMenu;

// One visit to a story character: the rows of the current episode, one touch at a time, then
// the mission with its present and refuse buttons, the replies, the reward and the ending.
// Construction is in Story.cpp, the state machine and row display in StoryScript.cpp, missions
// and presents in StoryMission.cpp, rewards and windows in StoryReward.cpp.
class Story : public ScreenLayer {
  public:
    static std::shared_ptr<Story> create(int chara);
    // Public because std::make_shared, called by create(), constructs the object from outside the
    // class.
    explicit Story(int chara);

    // --- script player ---
    void startScriptFunction();
    void changeImgFunction(bool purge);
    void textFadeInFunction();
    void initFunction();
    std::vector<std::string> getArrayFunction(const std::string& text,
                                              const std::string& delimiters) const;
    std::string Replace(const std::string& text, const std::string& search,
                        const std::string& replacement) const;
    void storySeFunction(int number);
    void storyBgmFunction(int number);
    void storyEffectFunction(int number);
    void btnCatWaitFunction();
    void prevStoryTopFunction();
    void runEdFunction();
    void btnCloseCallback(eng::MenuItem* sender);
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;

    // --- missions, presents, hearts and rewards ---
    void startMissionFunction();
    void refreshMissionFunction();
    void btnPresentCallback(eng::MenuItem* sender);
    void btnNoCallback(eng::MenuItem* sender);
    void giveFishFunction();
    void addHartFunction();
    void addHartNoMissionFunction();
    void getPresentAnimationFunction(int fish);

  private:
    // Story.cpp
    void buildMissionCat();
    void buildMissionFishRow();
    void buildTextLabel();
    void enterOpenMission();
    void leaveWithoutRows();
    // StoryScript.cpp
    bool showNextRow(const std::vector<const CsvRow*>& rows, int& cursor);
    const CsvRow* currentRow() const;
    void removeRowPictures();
    void showBackground(const CsvRow& row);
    void showBubble(const CsvRow& row);
    void showCharaPicture(const CsvRow& row);
    void startImageWait();
    void playRowSounds(const CsvRow& row);
    // StoryMission.cpp
    std::string missionText() const;
    void addEpisodeHeart();
    void pauseGlobalMenu();
    void setRandomMission();
    void setFixedMission(const std::string& mission);
    void openMission();
    void addMissionButtons();
    void playFlyingHeart(std::function<void()> done);
    // StoryReward.cpp
    void getItemFunction();
    void showShortfallWindow();
    eng::Node* openPopup();
    void addCloseButton(eng::Node* popup);
    void addSplash();

    // Both menus are added at the end of the constructor, so these are still null while it runs
    // startScriptFunction or enterOpenMission.
    GlobalMenu* globalMenu_ = nullptr;
    SubMenu* subMenu_ = nullptr;
    const CsvTable* fishTable_ = nullptr;
    const CsvTable* esaTable_ = nullptr;
    const CsvTable* scriptTable_ = nullptr;
    // Chosen for the heart level read at construction; the pointers inside point into
    // scriptTable_.
    story::EpisodeRows rows_;
    int chara_ = 1;
    StoryState state_ = StoryState::Normal;
    // Copies taken when the scene is built. A change to the stored value does not reach them by
    // itself, so code that writes one must keep the other in step.
    int coinNum_ = 0;
    int pointNum_ = 0;
    int hartNum_ = 0;
    int hartCharaNum_ = 0;
    // Counts the rows of the character's whole table, not those of the current episode, which is
    // rows_.script.size().
    size_t scriptRowCount_ = 0;
    bool missionMet_ = false;
    // showNextRow takes its cursor by reference, so each list of rows can keep its own place. A
    // script cursor equal to the list's size means that no script row is left.
    int scriptCursor_ = 0;
    int donthaveCursor_ = 0;
    int presentCursor_ = 0;
    int noCursor_ = 0;
    int badedCursor_ = 0;
    bool canAdvance_ = false;
    bool imageWait_ = false;

    eng::Menu* buttonMenu_ = nullptr;
    eng::Sprite* charaPicture_ = nullptr;
    eng::Sprite* bubble_ = nullptr;
    // The slots are null until buildMissionFishRow fills them; index k here and in missionCount_
    // is the same mission slot.
    std::array<eng::Sprite*, 3> missionFish_{};
    eng::Sprite* background_ = nullptr;
    eng::Sprite* catFace_ = nullptr;
    eng::Sprite* namePlate_ = nullptr;
    eng::Label* textLabel_ = nullptr;
    std::array<eng::Label*, 3> missionCount_{};
    // Parent of the fish pictures, their counts and a bubble, so moving or hiding it affects them
    // together.
    eng::Node* missionFishRow_ = nullptr;
    eng::Node* missionCat_ = nullptr;
    eng::Node* popup_ = nullptr;
    eng::ColorLayer* dimLayer_ = nullptr;
};

}  // namespace tidemew
