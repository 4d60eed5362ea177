#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "ui/Screen.h"

namespace tidemew {

// The base of every screen and of the two bars: what each of them reads once when it is built,
// before its own constructor places anything. The language cannot change under a screen: the
// settings screen's switch builds a new one.
class ScreenLayer : public eng::Layer {
  protected:
    ScreenLayer();

    // "ja" or "en", from save::languageCode().
    const std::string languageCode_;
    // ui::readFrame(): the window size and the visible area.
    const eng::Size winSize_;
    const eng::Size visibleSize_;
    const eng::Vec2 visibleOrigin_;

  private:
    explicit ScreenLayer(const ui::ScreenFrame& frame);
};

}  // namespace tidemew
