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
    const std::vector<SlotState>& slots() const { return slotStates; }
    int32_t remaining() const { return remainingSeconds; }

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
    static int32_t newestGeneration;
    int32_t generation = 0;

    eng::Node* catchLayer = nullptr;
    std::vector<SlotState> slotStates;
    std::vector<std::string> fishInfo;
    GlobalMenu* globalMenu = nullptr;
    SubMenu* subMenu = nullptr;
    const CsvTable* fishTable = nullptr;
    int32_t fishLimit = 25;
    eng::Size designSize;
    eng::Label* timerLabel = nullptr;
    eng::Label* talkLabel = nullptr;
    eng::Label* hourLabel = nullptr;
    eng::Label* minuteLabel = nullptr;
    eng::Label* secondLabel = nullptr;
    eng::ColorLayer* dimLayer = nullptr;
    int32_t period = 0;
    int32_t selectedSeconds = 0;
    int32_t timerSeconds = 0;
    int32_t remainingSeconds = 0;
    // The highest elapsed second of the running timer whose catch moment is accounted for (live or
    // replayed); mirrors the key "timerAccountedNum".
    int32_t accountedSeconds = 0;
    eng::Sprite* catSprite = nullptr;
    eng::Sprite* backPicture = nullptr;
    eng::Sprite* frontPicture = nullptr;
    eng::Node* presetPanel = nullptr;
    eng::Node* customPanel = nullptr;
    eng::Node* howtoPrompt = nullptr;
    int32_t customHours = 0;
    int32_t customMinutes = 0;
    int32_t customSeconds = 0;
    int32_t catchInterval = 0;
    int32_t saoNum = 0;
    int32_t esaNum = 0;
    int32_t coins = 0;
    bool reelOn = false;
    eng::MenuItem* fishButton = nullptr;
    eng::MenuItem* catButton = nullptr;
    eng::MenuItem* bubbleSettingButton = nullptr;
    std::vector<eng::MenuItemToggle*> presetButtons;
    eng::MenuItem* presetOkButton = nullptr;
    eng::MenuItem* customOkButton = nullptr;
    eng::Sprite* bubble = nullptr;
    int32_t totalFish = 0;
    // None (no batch open) until the first fish of a gesture is touched.
    std::unique_ptr<std::vector<int>> pendingSlots;
};

}  // namespace tidemew
