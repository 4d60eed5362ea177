#pragma once
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

class SubMenu;

// The can shop: the host's free-app offer, a check for newly earned cans, and the way on to the
// special items or back to the shop.
class Can : public ScreenLayer {
  public:
    static std::shared_ptr<Can> create();
    Can();

    void btnDownloadCallback(eng::MenuItem* sender);
    void btnCheckCallback(eng::MenuItem* sender);
    void btnSpecialCallback(eng::MenuItem* sender);
    void btnPrevCallback(eng::MenuItem* sender);

  private:
    void addButtons(eng::Node* container);
    SubMenu* subMenu_ = nullptr;
};

}  // namespace tidemew
