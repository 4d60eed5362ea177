#pragma once
#include <memory>

#include "extras/Gallery.h"

namespace tidemew {

// The six story characters; touching one opens its large portrait in a window.
class Character : public Gallery {
  public:
    static std::shared_ptr<Character> create();
    Character();
    void btnObjectCallback(eng::MenuItem* sender) override;
    void pageChangeCallback() override;
    void btnCloseCallback(eng::MenuItem* sender);

  private:
    eng::ColorLayer* dimLayer = nullptr;
    eng::Node* windowContainer = nullptr;
    eng::Sprite* windowPicture = nullptr;
};

}  // namespace tidemew
