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
    eng::ColorLayer* dimLayer_ = nullptr;
    eng::Node* windowContainer_ = nullptr;
    eng::Sprite* windowPicture_ = nullptr;
};

}  // namespace tidemew
