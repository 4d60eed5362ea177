/*
 * Pairs a label with a function that creates the screen, so no screen is constructed until a test
 * calls a builder. The list is made on the first request and shared afterwards. Screens that take
 * a number get one entry for each value tried, with the number in the label so that a failing case
 * can be told from its neighbours.
 */
#include "ScreenCatalog.h"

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

namespace tidemew::reliability {
namespace {

template <class Screen>
ScreenBuilder plain(const char* name) {
    return {name, [] { return Screen::create(); }};
}

std::vector<ScreenBuilder> makeCatalog() {
    std::vector<ScreenBuilder> screens = {
        plain<Index>("Index"),         plain<Book>("Book"),         plain<Shop>("Shop"),
        plain<Special>("Special"),     plain<Can>("Can"),           plain<SelectEsa>("SelectEsa"),
        plain<SelectSao>("SelectSao"), plain<Setting>("Setting"),   plain<Character>("Character"),
        plain<Wallpaper>("Wallpaper"), plain<HowToTop>("HowToTop"), plain<MoreApps>("MoreApps"),
        plain<Contact>("Contact"),
    };
    // Categories beyond the guide's own must not break it either.
    for (int category : {-1, 0, 1, 2, 3, 4, 5, 6, 99}) {
        // The lambda copies `category` because the builder runs after this loop variable is gone;
        // a captured reference would dangle.
        screens.push_back({"HowTo(" + std::to_string(category) + ")",
                           [category] { return HowTo::create(category); }});
    }
    screens.push_back(plain<StoryTop>("StoryTop"));
    // Characters beyond the five must not break the story screens either.
    for (int chara : {-1, 0, 1, 2, 3, 4, 5, 6}) {
        // Each number adds two entries, so 5 gives "Story(5)" and "StoryEnd(5)".
        screens.push_back(
            {"Story(" + std::to_string(chara) + ")", [chara] { return Story::create(chara); }});
        screens.push_back({"StoryEnd(" + std::to_string(chara) + ")",
                           [chara] { return StoryEnd::create(chara); }});
    }
    return screens;
}

}  // namespace

const std::vector<ScreenBuilder>& screenCatalog() {
    // Initialised once, even with several threads calling, and const from then on, so an index
    // keeps meaning the same screen.
    static const std::vector<ScreenBuilder> screens = makeCatalog();
    return screens;
}

}  // namespace tidemew::reliability
