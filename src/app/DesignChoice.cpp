#include "app/DesignChoice.h"

namespace tidemew {

namespace {

struct Size2 {
    int width;
    int height;
};

// W divisible by H/d, with H a multiple of d. Surfaces shorter than d pixels would make H/d
// zero, so they never match (a remainder by zero is undefined).
bool fitsRatio(int w, int h, int d) {
    int part = h / d;
    if (part == 0) return false;
    return w % part == 0 && h % d == 0;
}

Size2 designSize(int w, int h) {
    if (fitsRatio(w, h, 3)) return {320, 480};
    if (fitsRatio(w, h, 4)) return {360, 480};
    if (fitsRatio(w, h, 8)) return {320, 512};
    if (fitsRatio(w, h, 15) || (h == 800 && w == 480)) return {320, 532};
    if (fitsRatio(w, h, 16) || h == 1136 || (h == 854 && w == 480)) return {320, 568};
    if (h == 1184 && w == 720) return {320, 524};
    if (h == 1776 && w == 1080) return {320, 524};
    if (h == 888 && w == 540) return {320, 524};
    return {320, 480};
}

}  // namespace

DesignChoice chooseDesign(int w, int h) {
    DesignChoice choice;
    Size2 size = designSize(w, h);
    choice.width = size.width;
    choice.height = size.height;
    if (w > 1535 || w > 639 || h > 799) {
        choice.folder = "ipad";
        choice.contentScale = 2.0f;
    }
    return choice;
}

}  // namespace tidemew
