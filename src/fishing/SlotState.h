#pragma once
#include <cstdint>

namespace tidemew {

// The live state of one catch slot; an empty slot is all zeros.
struct SlotState {
    bool occupied = false;  // a catch lies in the slot
    int32_t fishIndex = 0;  // row of the fish table
    int32_t order = 0;      // sequence number of the catch; lower is older
    bool dried = false;     // the catch has dried
};

}  // namespace tidemew
