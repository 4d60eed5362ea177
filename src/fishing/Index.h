#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenLayer.h"
#include "data/CsvTable.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "fishing/SlotState.h"

namespace tidemew {

class GlobalMenu;
class SubMenu;

// The fishing scene: the pier, the cat and its talk, the timer, the catch grid and its collection.
// Split by concern over Index.cpp (construction), IndexCat.cpp, IndexTimer.cpp, IndexCatch.cpp
// and IndexCollect.cpp.
class Index : public ScreenLayer {
  public:
    static std::shared_ptr<Index> create();
    Index();
    ~Index() override;

    // Lifecycle hooks of the application.
    static void onPause(int flag);
    static void onResume();

    // --- scene state ---
    void initFunction();
    void catScriptFunction();
    void btnCatCallback(eng::MenuItem* sender);
    void endScriptCallback(eng::Node* node);
    void catAnimationFunction(eng::Node* node, void* data);
    void btnHowtoOkCallback(eng::MenuItem* sender);
    void btnHowtoXCallback(eng::MenuItem* sender);

    // --- timer ---
    void btnStartSettingCallback(eng::MenuItem* sender);
    void resetTimer1Function();
    void selectTimeCallback(eng::MenuItem* sender);
    void selectCustomTimeCallback(eng::MenuItem* sender);
    void btnSetTimerCallback(eng::MenuItem* sender);
    void setTimerStringFunction();
    void btnStartTimer1Callback(eng::MenuItem* sender);
    void btnStartTimer2Callback(eng::MenuItem* sender);
    void btnCancelTimer1Callback(eng::MenuItem* sender);
    void btnCancelTimer2Callback(eng::MenuItem* sender);
    void btnEditCallback(eng::MenuItem* sender);
    void startFishingFunction();
    void timer1Function(float delta);
    void setTimeFunction();
    void stopFishFunction();
    void resumeFishFunction();

    // --- catches ---
    void getFishFunction(bool animate);

    // --- collection ---
    void addFishFunction(eng::Vec2 point);
    void addCoins(eng::Node* node, int slot);
    void endTouchCallback(eng::Node* node);
    void addCoinsSave(int slot);
    void fishInfoSaveFunction();
    void checkHimonoFunction();

    void onTouchesBegan(const std::vector<eng::Touch>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch>& touches) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // Read-only views for tests.
    const std::vector<SlotState>& slots() const { return slotStates_; }
    int32_t remaining() const { return remainingSeconds_; }

  private:
    // Construction steps.
    void readSavedState();
    void buildBars();
    void buildCat();
    void buildBackground();
    void buildBubble();
    void buildFishButton();
    void buildPresetPanel();
    void buildCustomPanel();
    void buildHowtoPrompt();
    void startSounds();
    void copyHeartTotals();

    // Cat poses.
    void replaceCat(const std::string& picture);
    void catIdle();
    void catCasting();
    void catHooking();
    void catResting();

    // Timer helpers.
    void startTimerFromPanel();
    void cancelTimerFromPanel();
    void scheduleTick();
    void unscheduleTick();
    void clearTimerValues();
    void showFishButton(float delay);
    void showTimerBubble();
    void replayTimeAway(int64_t now, int64_t start, double elapsed, double paused);

    // Catch helpers.
    std::vector<int> freeSlots() const;
    int drawRarity();
    eng::Vec2 slotPosition(int slot) const;
    void flyIntoSlot(eng::Sprite* fish, int slot, float angle);

    // Collection helpers.
    void collectFish(int slot, eng::Sprite* fish);
    void pauseBars();
    void resumeBars();
    void grantCountAchievement();
    void drySlot(int slot);

    // A replaced scene keeps running until its fade ends; only the newest one may write the store.
    bool isSuperseded() const;
    static int32_t newestGeneration_;
    int32_t generation_ = 0;

    eng::Node* catchLayer_ = nullptr;
    std::vector<SlotState> slotStates_;
    std::vector<std::string> fishInfo_;
    GlobalMenu* globalMenu_ = nullptr;
    SubMenu* subMenu_ = nullptr;
    const CsvTable* fishTable_ = nullptr;
    int32_t fishLimit_ = 25;
    eng::Size designSize_;
    eng::Label* timerLabel_ = nullptr;
    eng::Label* talkLabel_ = nullptr;
    eng::Label* hourLabel_ = nullptr;
    eng::Label* minuteLabel_ = nullptr;
    eng::Label* secondLabel_ = nullptr;
    eng::ColorLayer* dimLayer_ = nullptr;
    int32_t period_ = 0;
    int32_t selectedSeconds_ = 0;
    int32_t timerSeconds_ = 0;
    int32_t remainingSeconds_ = 0;
    // The highest elapsed second of the running timer whose catch moment is accounted for (live or
    // replayed); mirrors the key "timerAccountedNum".
    int32_t accountedSeconds_ = 0;
    eng::Sprite* catSprite_ = nullptr;
    eng::Sprite* backPicture_ = nullptr;
    eng::Sprite* frontPicture_ = nullptr;
    eng::Node* presetPanel_ = nullptr;
    eng::Node* customPanel_ = nullptr;
    eng::Node* howtoPrompt_ = nullptr;
    int32_t customHours_ = 0;
    int32_t customMinutes_ = 0;
    int32_t customSeconds_ = 0;
    int32_t catchInterval_ = 0;
    int32_t saoNum_ = 0;
    int32_t esaNum_ = 0;
    int32_t coins_ = 0;
    bool reelOn_ = false;
    eng::MenuItem* fishButton_ = nullptr;
    eng::MenuItem* catButton_ = nullptr;
    eng::MenuItem* bubbleSettingButton_ = nullptr;
    std::vector<eng::MenuItemToggle*> presetButtons_;
    eng::MenuItem* presetOkButton_ = nullptr;
    eng::MenuItem* customOkButton_ = nullptr;
    eng::Sprite* bubble_ = nullptr;
    int32_t totalFish_ = 0;
    // None (no batch open) until the first fish of a gesture is touched.
    std::unique_ptr<std::vector<int>> pendingSlots_;
};

}  // namespace tidemew
