#include "core/ScreenLayer.h"

#include "save/SaveKeys.h"

namespace tidemew {

ScreenLayer::ScreenLayer() : ScreenLayer(ui::readFrame()) {}

ScreenLayer::ScreenLayer(const ui::ScreenFrame& frame)
    : languageCode(save::languageCode()),
      winSize(frame.winSize),
      visibleSize(frame.visibleSize),
      visibleOrigin(frame.visibleOrigin) {}

}  // namespace tidemew
