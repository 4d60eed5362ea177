/*
 * Turns a screen id into a screen: one switch calls the create function of the matching class and
 * returns the result as a plain layer pointer. The factory keeps no state and holds on to no
 * screen, so the caller decides how long the returned layer lives. Story, StoryEnd and HowTo get
 * the argument passed on unchecked; for the other ids it is dropped.
 */
#include "core/ScreenFactory.h"

#include "extras/Character.h"
#include "extras/Contact.h"
#include "extras/HowTo.h"
#include "extras/HowToTop.h"
#include "extras/MoreApps.h"
#include "extras/Setting.h"
#include "extras/Wallpaper.h"
#include "fishing/Index.h"
#include "items/Book.h"
#include "items/Can.h"
#include "items/SelectEsa.h"
#include "items/SelectSao.h"
#include "items/Shop.h"
#include "items/Special.h"
#include "story/Story.h"
#include "story/StoryEnd.h"
#include "story/StoryTop.h"

namespace tidemew {

std::shared_ptr<eng::Layer> ScreenFactory::make(ScreenId id, int argument) {
    switch (id) {
        case ScreenId::Index:
            return Index::create();
        case ScreenId::StoryTop:
            return StoryTop::create();
        case ScreenId::Story:
            return Story::create(argument);
        case ScreenId::StoryEnd:
            return StoryEnd::create(argument);
        case ScreenId::Book:
            return Book::create();
        case ScreenId::Shop:
            return Shop::create();
        case ScreenId::Special:
            return Special::create();
        case ScreenId::Can:
            return Can::create();
        case ScreenId::SelectEsa:
            return SelectEsa::create();
        case ScreenId::SelectSao:
            return SelectSao::create();
        case ScreenId::Setting:
            return Setting::create();
        case ScreenId::HowToTop:
            return HowToTop::create();
        case ScreenId::HowTo:
            return HowTo::create(argument);
        case ScreenId::Character:
            return Character::create();
        case ScreenId::Wallpaper:
            return Wallpaper::create();
        case ScreenId::MoreApps:
            return MoreApps::create();
        case ScreenId::Contact:
            return Contact::create();
    }
    // All seventeen enumerators return above, so null comes from here only for a value outside the
    // enumeration, such as an integer cast to ScreenId.
    return nullptr;
}

}  // namespace tidemew
