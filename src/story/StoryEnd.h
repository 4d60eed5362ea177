#pragma once
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

// The good ending of a character: records the clear and its counters, shows the ending picture
// and returns to the fishing scene when touched.
class StoryEnd : public ScreenLayer {
  public:
    static std::shared_ptr<StoryEnd> create(int chara);
    explicit StoryEnd(int chara);

    void seFunction();
    void btnBackCallback(eng::MenuItem* sender);

  private:
    void recordClear();
    int chara_ = 1;
    bool allClearFlag_ = false;  // this clear completed every story for the first time
    eng::MenuItem* coverButton_ = nullptr;
};

}  // namespace tidemew
