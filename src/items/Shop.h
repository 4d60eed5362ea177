#pragma once
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

// The shop: one button to the special items, one to the can shop. Every visit asks the host
// to credit the cans its offers have earned.
class Shop : public ScreenLayer {
  public:
    static std::shared_ptr<Shop> create();
    Shop();

    void btnShopCallback(eng::MenuItem* sender);
    void btnCanShopCallback(eng::MenuItem* sender);

  private:
};

}  // namespace tidemew
