#pragma once
#include <memory>

#include "items/ItemList.h"

namespace tidemew {

// The bait list: buy bait and choose the one in use.
class SelectEsa : public ItemList {
  public:
    static std::shared_ptr<SelectEsa> create();
    SelectEsa();
};

}  // namespace tidemew
