#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

// The bar of five tabs along the bottom of the main screens.
class GlobalMenu : public eng::Layer {
public:
    static std::shared_ptr<GlobalMenu> create(int selectedTab, bool playTopMusic);
    GlobalMenu(int selectedTab, bool playTopMusic);

    // Leaves the current screen for a new scene holding `layer`.
    void moveSceneFunction(std::shared_ptr<eng::Layer> layer);
    void pauseFunction();
    void resumeFunction();
    bool isPaused() const { return paused; }

    void btnIndexCallback(eng::MenuItem* sender);
    void btnRoomCallback(eng::MenuItem* sender);
    void btnBookCallback(eng::MenuItem* sender);
    void btnShopCallback(eng::MenuItem* sender);
    void btnSettingCallback(eng::MenuItem* sender);
    void keyBackClicked() override;

private:
    void selectCurrentTab();
    int selectedTab;
    bool playTopMusic;
    bool paused = false;
    std::string languageCode = "ja";
    std::array<eng::MenuItemToggle*, 5> tabs{};
};

}  // namespace tidemew
