#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

// The bar of five tabs along the bottom of the main screens.
class GlobalMenu : public ScreenLayer {
  public:
    static std::shared_ptr<GlobalMenu> create(int firstTab, bool playMusic);
    GlobalMenu(int firstTab, bool playMusic);

    // Leaves the current screen for a new scene holding `layer`.
    void moveSceneFunction(std::shared_ptr<eng::Layer> layer);
    void pauseFunction();
    void resumeFunction();
    // Tab k (1-5), null outside; a collection (fishing) and a reward (story) light the book tab
    // while the bar is dimmed.
    eng::MenuItemToggle* tab(int k) const { return k >= 1 && k <= 5 ? tabs_[k - 1] : nullptr; }

    void btnIndexCallback(eng::MenuItem* sender);
    void btnRoomCallback(eng::MenuItem* sender);
    void btnBookCallback(eng::MenuItem* sender);
    void btnShopCallback(eng::MenuItem* sender);
    void btnSettingCallback(eng::MenuItem* sender);
    void keyBackClicked() override;

  private:
    void selectCurrentTab();
    void setTabsEnabled(bool enabled);
    void setTabsOpacity(uint8_t opacity);
    int selectedTab_;
    bool playTopMusic_;
    bool paused_ = false;
    std::array<eng::MenuItemToggle*, 5> tabs_{};
};

}  // namespace tidemew
