#pragma once
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

class GlobalMenu;

// The how-to menu: the three guides and the FAQ page.
class HowToTop : public eng::Layer {
  public:
    static std::shared_ptr<HowToTop> create();
    HowToTop();
    void btnSelectCallback(eng::MenuItem* sender);
    void btnFaqCallback(eng::MenuItem* sender);
    void btnBackCallback(eng::MenuItem* sender);

  private:
    std::string languageCode = "ja";
    eng::Size visibleSize;
    GlobalMenu* globalMenu = nullptr;
};

}  // namespace tidemew
