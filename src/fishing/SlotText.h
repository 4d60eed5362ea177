#pragma once
#include <string>
#include <vector>

namespace tidemew {

// One slot in its stored form "fish=order"; order 0 means the slot is empty.
struct SlotEntry {
    int fish = 0;
    int order = 0;
};

// Cuts `text` at every character of `delimiters`; runs of delimiters count as one and no empty
// pieces are produced.
std::vector<std::string> splitText(const std::string& text, const std::string& delimiters);

// Leading decimal digits of a piece; 0 when there are none. Saturates instead of overflowing.
int leadingDigits(const std::string& piece);

SlotEntry parseSlotEntry(const std::string& entry);
std::string slotEntryText(int fish, int order);
inline std::string emptySlotText() {
    return "0=0";
}

// The slots stored as "a=b+c=d+...": the entries when there are exactly `slotCount` of them,
// otherwise `slotCount` empty entries (the stored catch does not fit and is dropped).
std::vector<std::string> readSlotText(const std::string& text, int slotCount);
// Joins the entries with "+" between them.
std::string writeSlotText(const std::vector<std::string>& entries);

// Which catches have dried, in the same form: a dried slot's own entry, "0=0" for the others
// (`dried` shorter than `entries` counts as fresh).
std::string writeDriedText(const std::vector<std::string>& entries, const std::vector<bool>& dried);
// The slots (ascending) whose stored dried entry is the catch they hold now. An entry left from
// another catch, or a text that does not fit the slots, marks nothing.
std::vector<int> readDriedSlots(const std::string& driedText,
                                const std::vector<std::string>& entries);

}  // namespace tidemew
