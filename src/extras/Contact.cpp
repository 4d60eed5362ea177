/*
 * Turns the tag of the touched button, 1 to 3 as the base screen numbers them, into one host
 * command: a mail, the FAQ address for the player's language or the point check.
 */
#include "extras/Contact.h"

#include "core/Commands.h"
#include "extras/ExtrasConfig.h"
#include "ui/Screen.h"

namespace tidemew {

std::shared_ptr<Contact> Contact::create() {
    return std::make_shared<Contact>();
}

Contact::Contact() : ChoiceScreen("contact", "contact") {}

void Contact::btnSelectCallback(eng::MenuItem* sender) {
    ui::playClick();
    switch (sender->tag()) {
        case 1:
            cmd::send(
                cmd::mail(ui::localText(languageCode_, "Tidemew 客服:", "Tidemew Support:"), " "));
            break;
        case 2:
            cmd::send(cmd::url(faqAddress(languageCode_)));
            break;
        case 3:
            cmd::send(cmd::checkContactPoint());
            break;
        // Another tag plays the click but sends nothing.
        default:
            break;
    }
}

}  // namespace tidemew
