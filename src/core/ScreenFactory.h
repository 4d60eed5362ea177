#pragma once
#include <memory>

#include "engine/Layer.h"

namespace tidemew {

// Every screen the player can be sent to.
enum class ScreenId {
    Index,
    StoryTop,
    Story,     // argument: the character
    StoryEnd,  // argument: the character
    Book,
    Shop,
    Special,
    Can,
    SelectEsa,
    SelectSao,
    Setting,
    HowToTop,
    HowTo,  // argument: the category
    Character,
    Wallpaper,
    MoreApps,
    Contact,
};

// The one way between screens: a menu or a screen names where the player goes and this makes the
// screen, so menu/ includes no screen and no screen folder includes another folder's screens.
class ScreenFactory {
  public:
    // `argument` is read only by the screens marked above.
    static std::shared_ptr<eng::Layer> make(ScreenId id, int argument = 0);
};

}  // namespace tidemew
