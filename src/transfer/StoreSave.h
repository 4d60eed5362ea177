#pragma once
#include <cstdint>
#include <vector>

#include "transfer/SaveData.h"
#include "transfer/SaveKeyRules.h"
#include "transfer/StoreRows.h"

namespace tidemew::transfer {

// Between the rows of a game store and the entries of a save: known keys take the type the game
// reads them as, stored 32-bit times become seconds since the epoch (the instant nearest to `now`
// with those low bits) and back.
class StoreSave {
  public:
    static std::vector<save::SaveEntry> entries(const std::vector<StoreRows::Row>& rows,
                                                const save::SaveKeyRules& rules, int64_t now);
    static std::vector<StoreRows::Row> rows(const std::vector<save::SaveEntry>& entries);
};

}  // namespace tidemew::transfer
