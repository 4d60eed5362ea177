#pragma once
#include <memory>

#include "extras/ChoiceScreen.h"

namespace tidemew {

// Two advertising offer walls and the maker's shop page.
class MoreApps : public ChoiceScreen {
  public:
    static std::shared_ptr<MoreApps> create();
    MoreApps();
    void btnSelectCallback(eng::MenuItem* sender) override;
};

}  // namespace tidemew
