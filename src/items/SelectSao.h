#pragma once
#include <memory>

#include "items/ItemList.h"

namespace tidemew {

// The rod list: buy rods and choose the one in use.
class SelectSao : public ItemList {
  public:
    static std::shared_ptr<SelectSao> create();
    SelectSao();
};

}  // namespace tidemew
