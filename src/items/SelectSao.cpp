/*
 * Binds the shared list screen to the rod record, kSaoList.
 */
#include "items/SelectSao.h"

namespace tidemew {

std::shared_ptr<SelectSao> SelectSao::create() {
    return std::make_shared<SelectSao>();
}

SelectSao::SelectSao() : ItemList(kSaoList) {}

}  // namespace tidemew
