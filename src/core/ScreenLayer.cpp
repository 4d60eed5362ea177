/*
 * Delegating to the private constructor lets one ui::readFrame() result fill all three geometry
 * members, which are const.
 */
#include "core/ScreenLayer.h"

#include "save/SaveKeys.h"

namespace tidemew {

ScreenLayer::ScreenLayer() : ScreenLayer(ui::readFrame()) {}

ScreenLayer::ScreenLayer(const ui::ScreenFrame& frame)
    : languageCode_(save::languageCode()),
      winSize_(frame.winSize),
      visibleSize_(frame.visibleSize),
      visibleOrigin_(frame.visibleOrigin) {}

}  // namespace tidemew
