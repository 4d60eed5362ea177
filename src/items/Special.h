#pragma once
#include <memory>

#include "items/ItemList.h"

namespace tidemew {

// The special-item list: every owned special item is in effect.
class Special : public ItemList {
  public:
    static std::shared_ptr<Special> create();
    Special();
};

}  // namespace tidemew
