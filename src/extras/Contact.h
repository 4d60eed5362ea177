#pragma once
#include <memory>

#include "extras/ChoiceScreen.h"

namespace tidemew {

// The support mail, the FAQ page and the contact channel's point check.
class Contact : public ChoiceScreen {
  public:
    static std::shared_ptr<Contact> create();
    Contact();
    void btnSelectCallback(eng::MenuItem* sender) override;
};

}  // namespace tidemew
