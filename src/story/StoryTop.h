#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/ScreenLayer.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

namespace tidemew {

// The character select screen of the story mode, with the story reset once all five stories
// are cleared.
class StoryTop : public ScreenLayer {
  public:
    static std::shared_ptr<StoryTop> create();
    StoryTop();

    void animeEndFunction();
    void btnSelectCallback(eng::MenuItem* sender);
    void btnResetCallback(eng::MenuItem* sender);
    void btnResetOkCallback(eng::MenuItem* sender);
    void btnResetxCallback(eng::MenuItem* sender);

  private:
    void buildCharaButtons();
    void popInCharaButtons();
    void buildResetOffer();
    void buildResetDialog();
    void grantHeartAchievement();
    void setCharaButtonsEnabled(bool enabled);
    void setResetButtonEnabled(bool enabled);
    // A point of the 320 x 480 frame, centred in the design area.
    eng::Vec2 designPoint(float x, float y) const;
    std::array<eng::MenuItem*, 5> charaButtons_{};
    eng::MenuItem* resetButton_ = nullptr;
    eng::Node* resetDialog_ = nullptr;
    eng::ColorLayer* dimLayer_ = nullptr;
};

}  // namespace tidemew
