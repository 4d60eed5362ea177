#pragma once
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

class GlobalMenu;

// The settings screen: sound and notification switches, sharing, the doors to the extras, and
// the leaderboard reports sent whenever it is built.
class Setting : public ScreenLayer {
  public:
    static std::shared_ptr<Setting> create();
    Setting();
    void onExit() override;

    void btnBgmCallback(eng::MenuItem* sender);
    void btnSeCallback(eng::MenuItem* sender);
    void btnNoticeCallback(eng::MenuItem* sender);
    void btnTwitterCallback(eng::MenuItem* sender);
    void btnFacebookCallback(eng::MenuItem* sender);
    void btnLineCallback(eng::MenuItem* sender);
    void btnHowtoCallback(eng::MenuItem* sender);
    void btnCharaCallback(eng::MenuItem* sender);
    void btnWallpaperCallback(eng::MenuItem* sender);
    void btnMoreCallback(eng::MenuItem* sender);
    void btnMailCallback(eng::MenuItem* sender);
    // Switches between Chinese and English and builds the screen again in the new language.
    void btnLanguageCallback(eng::MenuItem* sender);

  private:
    void buildContainer();
    void applySwitches();
    void reportLeaderboards();
    void catchUpAchievements();
    std::shared_ptr<eng::MenuItemToggle> makeSwitch(void (Setting::*handler)(eng::MenuItem*));
    void addButton(eng::Node* menu, const std::string& off, const std::string& on, eng::Vec2 at,
                   void (Setting::*handler)(eng::MenuItem*));
    GlobalMenu* globalMenu_ = nullptr;
    eng::Node* container_ = nullptr;
    eng::MenuItemToggle* bgmToggle_ = nullptr;
    eng::MenuItemToggle* seToggle_ = nullptr;
    eng::MenuItemToggle* noticeToggle_ = nullptr;
};

}  // namespace tidemew
