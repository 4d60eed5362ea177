#pragma once
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

class GlobalMenu;

// A title, three choice buttons (tags 1-3) that each send one host command, and Back to the
// settings: the frame shared by the more-apps and contact screens.
class ChoiceScreen : public ScreenLayer {
  public:
    virtual void btnSelectCallback(eng::MenuItem* sender) = 0;
    void btnBackCallback(eng::MenuItem* sender);

  protected:
    // `prefix` names the pictures: "<prefix>_title_%s.png", "<prefix>_btn_<tag>_off_%s.png".
    ChoiceScreen(const std::string& viewName, const std::string& prefix);
    GlobalMenu* globalMenu_ = nullptr;
};

}  // namespace tidemew
