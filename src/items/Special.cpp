/*
 * Binds the shared list screen to the special-item record, kSpecialList.
 */
#include "items/Special.h"

namespace tidemew {

std::shared_ptr<Special> Special::create() {
    return std::make_shared<Special>();
}

Special::Special() : ItemList(kSpecialList) {}

}  // namespace tidemew
