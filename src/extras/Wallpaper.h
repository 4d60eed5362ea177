#pragma once
#include <memory>

#include "extras/Gallery.h"
#include "extras/WallpaperRules.h"

namespace tidemew {

// Twelve wallpapers and twelve icons on four pages, unlocked by story clears; a chosen one is
// saved to the device's photo gallery by the host.
class Wallpaper : public Gallery {
  public:
    static std::shared_ptr<Wallpaper> create();
    Wallpaper();
    void btnObjectCallback(eng::MenuItem* sender) override;
    void pageChangeCallback() override;

  private:
    static ClearRecord readClearRecord();
    eng::Sprite* title_ = nullptr;
};

}  // namespace tidemew
