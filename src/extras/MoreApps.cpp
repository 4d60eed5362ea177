/*
 * Plays the click and turns the pressed button's tag into one host command: 1 and 2 send the two
 * offer wall commands, and 3 sends the shop address.
 */
#include "extras/MoreApps.h"

#include "core/AppConfig.h"
#include "core/Commands.h"
#include "ui/Screen.h"

namespace tidemew {

std::shared_ptr<MoreApps> MoreApps::create() {
    return std::make_shared<MoreApps>();
}

MoreApps::MoreApps() : ChoiceScreen("moreapps", "more") {}

void MoreApps::btnSelectCallback(eng::MenuItem* sender) {
    ui::playClick();
    switch (sender->tag()) {
        case 1:
            cmd::send(cmd::cpi3Ad());
            break;
        case 2:
            cmd::send(cmd::cpi4Ad());
            break;
        case 3:
            cmd::send(cmd::url(config::kShopUrl));
            break;
        // A tag without a case still clicks but sends nothing.
        default:
            break;
    }
}

}  // namespace tidemew
