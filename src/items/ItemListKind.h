#pragma once
#include <cstdint>
#include <string>

#include "core/ScreenFactory.h"
#include "data/CsvTable.h"
#include "engine/Geometry.h"

namespace tidemew {

// Everything in which the bait, rod and special-item lists differ. The lists share one
// implementation (ItemList); each screen is that implementation with one of these.
struct ItemListKind {
    const CsvTable& (*table)();
    void (*sendView)();
    int headerButton;
    bool headerCompact;
    const char* panelPicture;  // "%s" = language code
    eng::Vec2 panelPosition;
    const char* itemPicture;  // "%d" = item index
    int32_t (*owned)(int index);
    void (*setOwned)(int index);
    // Bait and rod: item 0 is owned from the start, and one item is "in use".
    bool firstOwned;
    int32_t (*selection)();  // null: nothing is chosen (special items)
    void (*setSelection)(int index);
    void (*sendBuyEvent)(int index);
    // Reports "every item owned" once; null when the list has no such achievement.
    bool (*allOwnedReported)();
    void (*reportAllOwned)();
    ScreenId backTo;
    bool canButton;
    float popupLift;  // above the centre of the visible area
};

extern const ItemListKind kEsaList;
extern const ItemListKind kSaoList;
extern const ItemListKind kSpecialList;

}  // namespace tidemew
