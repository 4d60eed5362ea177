/*
 * Checks the arithmetic that sizes and places a window, using plain rectangles and no real
 * display. A rectangle here is the inner area: the borders lie outside it, so positions are
 * shifted by the left and top borders. fitWindow picks the size itself, while placeWindow takes a
 * given one and only positions it.
 */
#include <gtest/gtest.h>

#include "engine/sdl/WindowFit.h"

namespace {

using eng::sdl::fitWindow;
using eng::sdl::placeWindow;
using eng::sdl::WindowBorders;
using eng::sdl::WindowRect;

struct FitCase {
    const char* what;
    WindowRect usable;
    WindowBorders borders;
    int maxW, maxH;
    WindowRect expected;
};

TEST(WindowFitTest, LargestWholeStepOfTheFramesAspectInsideTheUsableArea) {
    const FitCase cases[] = {
        {"a 1366 x 768 laptop: the height decides",
         {0, 0, 1366, 768},
         {},
         640,
         960,
         {427, 0, 512, 768}},
        {"a panel at the top and a title bar",
         {0, 27, 1366, 741},
         {37, 1, 1, 1},
         640,
         960,
         {449, 64, 468, 702}},
        {"a tall screen: capped at the frame's size",
         {0, 0, 1920, 1200},
         {},
         640,
         960,
         {640, 120, 640, 960}},
        {"a high-density screen lifts the cap",
         {0, 0, 2560, 1600},
         {},
         1280,
         1920,
         {747, 0, 1066, 1599}},
        {"a second screen to the right", {1920, 0, 1280, 1024}, {}, 640, 960, {2240, 32, 640, 960}},
        {"a narrow area: the width decides", {0, 0, 300, 900}, {}, 640, 960, {0, 225, 300, 450}},
        {"smaller than one step still opens", {0, 0, 1, 1}, {}, 640, 960, {0, 0, 2, 3}},
    };
    for (const FitCase& c : cases) {
        // The frame stays 640 x 960, a ratio of 2:3, so sizes grow in steps of 2 x 3. With 741
        // high and borders of 37 and 1, 703 remain, which is 234 steps: 468 x 702.
        WindowRect r = fitWindow(c.usable, c.borders, 640, 960, c.maxW, c.maxH);
        // Whole numbers are compared crosswise, so even one pixel of rounding in the ratio fails.
        EXPECT_EQ(r.w * 3, r.h * 2) << c.what;
        EXPECT_EQ(r.w, c.expected.w) << c.what;
        EXPECT_EQ(r.h, c.expected.h) << c.what;
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
    }
}

TEST(WindowFitTest, TheOuterBoxStaysOnScreen) {
    for (const WindowBorders& b : {WindowBorders{}, WindowBorders{37, 4, 4, 4}}) {
        WindowRect usable{0, 27, 1366, 741};
        WindowRect r = fitWindow(usable, b, 640, 960, 640, 960);
        EXPECT_GE(r.x - b.left, usable.x);
        EXPECT_GE(r.y - b.top, usable.y);
        EXPECT_LE(r.x + r.w + b.right, usable.x + usable.w);
        EXPECT_LE(r.y + r.h + b.bottom, usable.y + usable.h);
    }
}

TEST(WindowFitTest, AChosenSizeIsCentredOrKeepsItsTitleBarOnScreen) {
    WindowRect usable{0, 27, 1366, 741};
    WindowBorders b{37, 1, 1, 1};
    WindowRect small = placeWindow(usable, b, 400, 600);
    // The outer box is centred first, then the border is added: 400 + 1 + 1 = 402 wide and 600 +
    // 37 + 1 = 638 high.
    EXPECT_EQ(small.x, (1366 - 402) / 2 + 1);
    EXPECT_EQ(small.y, 27 + (741 - 638) / 2 + 37);
    WindowRect big = placeWindow(usable, b, 640, 960);
    EXPECT_EQ(big.x, 362 + 1);
    // The outer height of 998 exceeds 741, so centring would give a negative offset. The box
    // starts at the top edge instead, and the bottom runs over.
    EXPECT_EQ(big.y, 27 + 37);
    EXPECT_EQ(big.w, 640);
    EXPECT_EQ(big.h, 960);
}

TEST(WindowFitTest, DensityToScale) {
    const struct {
        float dpi;
        int scale;
    } cases[] = {{0, 1},   {-5, 1},  {72, 1},  {96, 1},  {141, 1}, {167, 1},
                 {168, 2}, {192, 2}, {263, 2}, {264, 3}, {288, 3}};
    // The scale turns to 2 at 168, which is 1.75 times 96, and to 3 at 264, 2.75 times 96. Zero
    // and negative densities give 1.
    for (const auto& c : cases) EXPECT_EQ(eng::sdl::scaleForDensity(c.dpi), c.scale) << c.dpi;
}

}  // namespace
