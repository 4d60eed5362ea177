// The stored form of the catch grid: splitting, entries, and the whole text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fishing/SlotText.h"

namespace tidemew {
namespace {

// The plus goes before every entry but the first, so no trailing separator appears; a count of 0
// gives an empty text.
std::string repeatJoined(const std::string& entry, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "+" : "") + entry;
    return text;
}

TEST(SlotTextTest, SplitDropsEmptyPiecesAndTreatsRunsAsOne) {
    struct Case {
        std::string text, delimiters;
        std::vector<std::string> pieces;
    };
    // Each character of the delimiter text separates on its own, as the last case shows. Dropping
    // empty pieces also means that a piece's index does not tell where it stood in the text.
    const Case cases[] = {
        {"0=1+0=0", "+", {"0=1", "0=0"}},
        {"++a++b+", "+", {"a", "b"}},
        {"", "+", {}},
        {"+++", "+", {}},
        {"4=2", "=", {"4", "2"}},
        {"a=b+c", "=+", {"a", "b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitText(c.text, c.delimiters), c.pieces) << c.text;
}

TEST(SlotTextTest, EntryReadsLeadingDigitsOfEachPart) {
    struct Case {
        std::string entry;
        int fish, order;
    };
    // A part without leading digits reads as 0, a missing order is 0, and too large a number stops
    // at the int maximum. In "=3" the empty first piece is dropped, so the 3 becomes the fish and
    // not the order.
    const Case cases[] = {
        {"4=2", 4, 2},     {"0=0", 0, 0},
        {"17=25", 17, 25}, {"=3", 3, 0},
        {"x=y", 0, 0},     {"12", 12, 0},
        {"7a=3b", 7, 3},   {"", 0, 0},
        {"-5=2", 0, 2},    {"99999999999=1", 2147483647, 1},
    };
    for (const Case& c : cases) {
        const SlotEntry e = parseSlotEntry(c.entry);
        EXPECT_EQ(e.fish, c.fish) << c.entry;
        EXPECT_EQ(e.order, c.order) << c.entry;
    }
}

TEST(SlotTextTest, EntryTextRoundTrips) {
    for (int fish : {0, 4, 35}) {
        for (int order : {0, 1, 30}) {
            const SlotEntry e = parseSlotEntry(slotEntryText(fish, order));
            EXPECT_EQ(e.fish, fish);
            EXPECT_EQ(e.order, order);
        }
    }
    EXPECT_EQ(slotEntryText(4, 2), "4=2");
}

TEST(SlotTextTest, ReadKeepsATextThatFitsAndDropsOneThatDoesNot) {
    // Four entries and 21 empty ones make exactly 25.
    const std::string fits = "0=1+0=0+0=0+4=2+" + repeatJoined("0=0", 21);
    const std::vector<std::string> read = readSlotText(fits, 25);
    ASSERT_EQ(read.size(), 25u);
    EXPECT_EQ(read[0], "0=1");
    EXPECT_EQ(read[3], "4=2");

    const std::vector<std::string> empty(25, "0=0");
    // A text with the wrong number of entries is given up as a whole: 24 are not padded and 26 are
    // not cut, and the result is a full grid of empty slots.
    const std::string dropped[] = {"", repeatJoined("0=1", 24), repeatJoined("0=1", 26), "+++"};
    for (const std::string& text : dropped) EXPECT_EQ(readSlotText(text, 25), empty) << text;
    // With five energy drinks the grid has 30 slots; a 25-slot text no longer fits.
    EXPECT_EQ(readSlotText(fits, 30), std::vector<std::string>(30, "0=0"));
}

TEST(SlotTextTest, WriteJoinsWithPlusBetweenEntriesOnly) {
    EXPECT_EQ(writeSlotText({}), "");
    EXPECT_EQ(writeSlotText({"0=1"}), "0=1");
    EXPECT_EQ(writeSlotText({"0=1", "0=0", "4=2"}), "0=1+0=0+4=2");
    const std::vector<std::string> grid(25, "0=0");
    EXPECT_EQ(readSlotText(writeSlotText(grid), 25), grid);
}

TEST(SlotTextTest, DriedCatchesAreKeptInTheSlotForm) {
    const std::vector<std::string> grid = {"0=1", "12=2", "4=3", "0=0", "7=4"};
    // Slots without a mark are written as "0=0", which keeps each entry at its slot's place. Slot
    // 3 is marked but empty, so it looks the same.
    EXPECT_EQ(writeDriedText(grid, {true, false, true, true, false}), "0=1+0=0+4=3+0=0+0=0");
    // Slots past the end of a short mark list count as unmarked.
    EXPECT_EQ(writeDriedText(grid, {true}), "0=1+0=0+0=0+0=0+0=0");
    EXPECT_EQ(readDriedSlots(writeDriedText(grid, {true, false, true}), grid),
              (std::vector<int>{0, 2}));
}

TEST(SlotTextTest, DriedMarksCountOnlyForTheCatchTheyWereWrittenFor) {
    const std::vector<std::string> grid = {"0=1", "5=2", "4=3", "0=0"};
    struct Case {
        const char* name;
        std::string dried;
        std::vector<int> slots;
    };
    // A mark counts when its entry equals the grid's entry at the same slot and that slot is not
    // empty. With "6=2" against "5=2" slot 1 loses its mark while slot 0 keeps its own. A
    // differing entry count drops all marks.
    const Case cases[] = {
        {"no key", "", {}},
        {"all marked", "0=1+5=2+4=3+0=0", {0, 1, 2}},
        {"collected and caught again: another fish", "0=1+6=2+0=0+0=0", {0}},
        {"collected and caught again: another order", "0=1+5=1+0=0+0=0", {0}},
        {"a mark on an empty slot", "0=0+0=0+0=0+9=1", {}},
        {"written for another slot count", "0=1+5=2+4=3", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readDriedSlots(c.dried, grid), c.slots) << c.name;
}

}  // namespace
}  // namespace tidemew
