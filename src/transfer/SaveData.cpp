/*
 * Looks entries up by key, scanning in order, so the first of any duplicates wins.
 */
#include "transfer/SaveData.h"

namespace tidemew::save {

const SaveEntry* SaveData::find(const std::string& key) const {
    for (const SaveEntry& e : entries) {
        if (e.key == key) return &e;
    }
    return nullptr;
}

// A Text entry counts as 0 too.
int64_t SaveData::number(const std::string& key) const {
    const SaveEntry* e = find(key);
    return e != nullptr && e->type != SaveKeyRules::Type::Text ? e->number : 0;
}

}  // namespace tidemew::save
