/*
 * Computes the fish book's percentage, bubble picture and name scale from plain numbers, without
 * touching widgets or the save.
 */
#include "items/BookRules.h"

#include <cstdio>

namespace tidemew::items {

namespace {
constexpr int kSlotsPerPage = 6;
constexpr int kSlotsPerRow = 3;
constexpr float kNameWidth = 76.0f;
}  // namespace

int completionPercent(int caught, int fishCount) {
    if (fishCount <= 0) return 0;
    float ratio = static_cast<float>(caught) / static_cast<float>(fishCount) * 100.0f;
    return static_cast<int>(ratio);
}

std::string bubblePicture(int fishIndex, int rare) {
    // Fish 8 gives 8 % 6 = 2, below 3, so it is in the top row; fish 10 gives 4, the bottom row.
    bool topRow = fishIndex % kSlotsPerPage < kSlotsPerRow;
    char name[48];
    std::snprintf(name, sizeof name, topRow ? "book_fukidashi_t_%d.png" : "book_fukidashi_b_%d.png",
                  rare);
    return name;
}

float nameFitScale(float width) {
    // A width of 0 takes the second branch, so nothing is divided by zero.
    return width > kNameWidth ? kNameWidth / width : 1.0f;
}

}  // namespace tidemew::items
