#include <gtest/gtest.h>

#include <string>

#include "app/DesignChoice.h"

namespace tidemew {
namespace {

struct Frame {
    int w, h;
    int designW, designH;
    const char* folder;
    float scale;
};

TEST(DesignChoice, ResolutionTableAndFolder) {
    const Frame frames[] = {
        {320, 480, 320, 480, "iphone", 1},  // test 1
        {640, 960, 320, 480, "ipad", 2},    // test 1, large
        {768, 1024, 360, 480, "ipad", 2},   // test 2
        {1536, 2048, 360, 480, "ipad", 2},  // test 2
        {480, 640, 360, 480, "iphone", 1},  // test 2, small
        {480, 800, 320, 532, "ipad", 2},    // test 4 special case; height above 799
        {800, 1280, 320, 512, "ipad", 2},   // test 3
        {1200, 1920, 320, 512, "ipad", 2},  // test 3 (1920 is a multiple of 3, test 1 fails)
        {720, 1280, 320, 568, "ipad", 2},   // test 5
        {540, 960, 320, 568, "ipad", 2},    // test 5; height above 799
        {1080, 1920, 320, 568, "ipad", 2},  // test 5
        {640, 1136, 320, 568, "ipad", 2},   // test 5
        {480, 854, 320, 568, "ipad", 2},    // test 5 special case
        {500, 854, 320, 480, "ipad", 2},    // other width with height 854
        {720, 1184, 320, 524, "ipad", 2},   // test 6
        {1080, 1776, 320, 524, "ipad", 2},  // test 7
        {540, 888, 320, 524, "ipad", 2},    // test 8
        {600, 1024, 320, 480, "ipad", 2},   // no test holds
        {1, 2, 320, 480, "iphone", 1},      // shorter than every divisor: no division by zero
        {0, 0, 320, 480, "iphone", 1},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
        DesignChoice c = chooseDesign(f.w, f.h);
        EXPECT_EQ(c.width, f.designW);
        EXPECT_EQ(c.height, f.designH);
        EXPECT_STREQ(c.folder, f.folder);
        EXPECT_FLOAT_EQ(c.contentScale, f.scale);
    }
}

}  // namespace
}  // namespace tidemew
