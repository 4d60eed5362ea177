/*
 * Binds the shared list screen to the bait record, kEsaList.
 */
#include "items/SelectEsa.h"

namespace tidemew {

std::shared_ptr<SelectEsa> SelectEsa::create() {
    return std::make_shared<SelectEsa>();
}

SelectEsa::SelectEsa() : ItemList(kEsaList) {}

}  // namespace tidemew
