#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace tidemew {

class GlobalMenu;

// The paged grid of six slots shared by the character and wallpaper galleries: the common frame,
// the slot geometry, the arrows with wrap-around paging and the Back button to the settings.
class Gallery : public ScreenLayer {
  public:
    void btnPrevCallback(eng::MenuItem* sender);
    void btnNextCallback(eng::MenuItem* sender);
    void btnBackCallback(eng::MenuItem* sender);
    virtual void btnObjectCallback(eng::MenuItem* sender) = 0;
    virtual void pageChangeCallback() = 0;

    static constexpr int kItemsPerPage = 6;
    static eng::Vec2 slotButtonPosition(int slot);
    static eng::Vec2 slotPicturePosition(int slot);
    static eng::Vec2 slotPlatePosition(int slot);

  protected:
    Gallery(const std::string& viewName, int itemCount);
    // Arrows and Back in one menu; the page label in the container.
    void addPaging(eng::Vec2 backAt, eng::Vec2 labelAt, int labelZ);
    // A slot button in a menu of its own, tagged with its slot.
    eng::MenuItemImage* addSlotButton(int slot, const std::string& normal,
                                      const std::string& selected);
    // Replaces the slot's picture and plate with new sprites.
    void setSlotPictures(int slot, const std::string& picture, const std::string& plate);
    void refreshPageLabel();
    int pageIndex_ = 0;
    int pageCount_ = 1;
    int itemCount_ = 0;
    GlobalMenu* globalMenu_ = nullptr;
    eng::Node* listContainer_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    eng::MenuItemImage* leftArrow_ = nullptr;
    eng::MenuItemImage* rightArrow_ = nullptr;
    std::array<eng::MenuItemImage*, kItemsPerPage> slotButtons_{};
    std::array<eng::Sprite*, kItemsPerPage> slotPictures_{};
    std::array<eng::Sprite*, kItemsPerPage> slotPlates_{};
};

}  // namespace tidemew
