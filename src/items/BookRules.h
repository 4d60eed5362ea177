#pragma once
#include <string>

namespace tidemew::items {

// The book's completion: caught ÷ count × 100 in single precision, cut toward zero
// (41 of 42 shows 97, not 98). No fish at all counts as 0.
int completionPercent(int caught, int fishCount);

// The speech bubble of fish `fishIndex`: the top row of a page points up ("t"), the bottom row
// down ("b"); its picture is chosen by rarity.
std::string bubblePicture(int fishIndex, int rare);

// Names wider than 76 points are shrunk to fit; narrower ones keep scale 1.
float nameFitScale(float width);

}  // namespace tidemew::items
