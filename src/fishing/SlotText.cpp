/*
 * Turns slot entries such as "7=12" into one "+"-joined string and back, with a second string of
 * the same shape for the dried catches. Reading splits on "+" and then on "=", and unreadable
 * numbers become 0 instead of raising an error. The dried string repeats a slot's whole entry, not
 * a flag, so readDriedSlots can compare it with the slot's present catch and ignore a stale mark.
 */
#include "fishing/SlotText.h"

#include <climits>
#include <cstdio>

namespace tidemew {

std::vector<std::string> splitText(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    size_t pos = text.find_first_not_of(delimiters);
    while (pos != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, pos);
        pieces.push_back(text.substr(pos, end == std::string::npos ? end : end - pos));
        pos = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

int leadingDigits(const std::string& piece) {
    long long value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Tested after every digit, so value never exceeds INT_MAX * 10 + 9 and long long cannot
        // overflow.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

// "7=12" gives fish 7, order 12; "7" alone leaves order 0, an empty slot. Parts after the second
// are ignored.
SlotEntry parseSlotEntry(const std::string& entry) {
    const std::vector<std::string> parts = splitText(entry, "=");
    SlotEntry slot;
    if (!parts.empty()) slot.fish = leadingDigits(parts[0]);
    if (parts.size() > 1) slot.order = leadingDigits(parts[1]);
    return slot;
}

std::string slotEntryText(int fish, int order) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d=%d", fish, order);
    return buffer;
}

std::vector<std::string> readSlotText(const std::string& text, int slotCount) {
    std::vector<std::string> entries = splitText(text, "+");
    if (text.empty() || static_cast<int>(entries.size()) != slotCount) {
        // A negative slotCount would convert to a huge vector size, hence the clamp to 0.
        return std::vector<std::string>(slotCount > 0 ? slotCount : 0, emptySlotText());
    }
    return entries;
}

std::string writeSlotText(const std::vector<std::string>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        text += entries[i];
        if (i + 1 != entries.size()) text += "+";
    }
    return text;
}

std::string writeDriedText(const std::vector<std::string>& entries,
                           const std::vector<bool>& dried) {
    std::vector<std::string> marks(entries.size(), emptySlotText());
    for (size_t i = 0; i < entries.size() && i < dried.size(); ++i) {
        if (dried[i]) marks[i] = entries[i];
    }
    return writeSlotText(marks);
}

std::vector<int> readDriedSlots(const std::string& driedText,
                                const std::vector<std::string>& entries) {
    const int count = static_cast<int>(entries.size());
    const std::vector<std::string> marks = readSlotText(driedText, count);
    std::vector<int> slots;
    for (int i = 0; i < count; ++i) {
        const SlotEntry mark = parseSlotEntry(marks[i]);
        const SlotEntry held = parseSlotEntry(entries[i]);
        // Without the order test, two empty slots, both "0=0", would match and count as dried.
        // Mark "4=9" against held "4=11" fails: same fish, later catch.
        if (mark.order != 0 && mark.order == held.order && mark.fish == held.fish)
            slots.push_back(i);
    }
    return slots;
}

}  // namespace tidemew
