// The reader of the stored slot text "fishInfoStr" on arbitrary text and slot counts: no crash,
// always exactly one entry per slot, entries that never hold a "+", numbers never negative, and
// what it gives back survives a write and a second read unchanged. Read as the dried marks
// ("himonoInfoStr") of those slots, it marks only slots that hold a catch.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "fishing/SlotText.h"

namespace {

// Slot counts the game uses (25-30) and a few it must survive (0, negative, larger).
int slotCountOf(uint8_t b) {
    return static_cast<int>(b % 48) - 8;
}

void checkEntries(const std::vector<std::string>& entries, int slotCount) {
    const size_t want = slotCount > 0 ? static_cast<size_t>(slotCount) : 0;
    fuzzCheck(entries.size() == want, "not one entry per slot");
    for (const std::string& e : entries) {
        fuzzCheck(!e.empty() && e.find('+') == std::string::npos, "an empty entry or one with +");
        const tidemew::SlotEntry slot = tidemew::parseSlotEntry(e);
        fuzzCheck(slot.fish >= 0 && slot.order >= 0, "a negative fish index or order");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int slotCount = slotCountOf(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::string> entries = tidemew::readSlotText(text, slotCount);
    checkEntries(entries, slotCount);
    const std::string written = tidemew::writeSlotText(entries);
    fuzzCheck(tidemew::readSlotText(written, slotCount) == entries || slotCount <= 0,
              "a written slot text reads back differently");
    for (const std::string& e : entries) {
        const tidemew::SlotEntry slot = tidemew::parseSlotEntry(e);
        const tidemew::SlotEntry again =
            tidemew::parseSlotEntry(tidemew::slotEntryText(slot.fish, slot.order));
        fuzzCheck(again.fish == slot.fish && again.order == slot.order,
                  "an entry does not survive being written");
    }
    // The same text read as the dried marks of those slots: only slots holding a catch, ascending.
    const std::vector<int> dried = tidemew::readDriedSlots(text, entries);
    for (size_t k = 0; k < dried.size(); ++k) {
        fuzzCheck(dried[k] >= 0 && static_cast<size_t>(dried[k]) < entries.size(),
                  "a dried slot out of range");
        fuzzCheck(k == 0 || dried[k - 1] < dried[k], "dried slots out of order");
        fuzzCheck(tidemew::parseSlotEntry(entries[dried[k]]).order != 0, "an empty slot dried");
    }
    return 0;
}
