#pragma once
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

class GlobalMenu;

// The how-to menu: the three guides and the FAQ page.
class HowToTop : public ScreenLayer {
  public:
    static std::shared_ptr<HowToTop> create();
    HowToTop();
    void btnSelectCallback(eng::MenuItem* sender);
    void btnFaqCallback(eng::MenuItem* sender);
    void btnBackCallback(eng::MenuItem* sender);

  private:
    GlobalMenu* globalMenu_ = nullptr;
};

}  // namespace tidemew
