#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/ScreenFactory.h"
#include "core/ScreenLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace tidemew {

// The header strip: coins, cans and hearts; in its full form also the rod and bait in use with
// the buttons that open their lists.
class SubMenu : public ScreenLayer {
  public:
    static std::shared_ptr<SubMenu> create(int button, bool compactLayout);
    SubMenu(int button, bool compactLayout);

    void changeImgFunction();
    void pauseFunction();
    void resumeFunction();
    void btnSaoCallback(eng::MenuItem* sender);
    void btnFoodCallback(eng::MenuItem* sender);

    // Other screens write new counts here ("×%d").
    eng::Label* coinLabel = nullptr;
    eng::Label* canLabel = nullptr;
    eng::Label* heartLabel = nullptr;

  private:
    void selectCurrentButton();
    // The list is built only after the click and the pause time, as the order of events requires.
    void leaveFor(ScreenId list);
    void setButtonsOpacity(uint8_t opacity);

    int selectedButton_;
    bool compact_;  // the strip without the rod and bait
    int saoIndex_ = 0;
    int esaIndex_ = 0;
    int coins_ = 0;
    int cans_ = 0;
    int hearts_ = 0;
    eng::Sprite* buttonBackground_ = nullptr;
    eng::Sprite* saoPicture_ = nullptr;
    eng::Sprite* esaPicture_ = nullptr;
    eng::MenuItemToggle* saoToggle_ = nullptr;
    eng::MenuItemToggle* esaToggle_ = nullptr;
};

}  // namespace tidemew
