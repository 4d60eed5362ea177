#include <gtest/gtest.h>

#include "FakeRenderBackend.h"
#include "engine/Label.h"

using namespace eng;

TEST(LabelTest, RasterisesAtTheContentScaleAndSizesInPoints) {
    enginetest::TestEngine env({}, true, 2);
    auto l = Label::create("hello", "Marker Felt", 15);
    ASSERT_EQ(env.backend.textRequests.size(), 1u);
    EXPECT_EQ(env.backend.textRequests[0].pixelSize, 30);
    EXPECT_EQ(env.backend.textRequests[0].font, "Marker Felt");
    // the fake renders 5 bytes x 3 px wide, 30 px high -> halved into points
    EXPECT_EQ(l->contentSize(), Size(7.5f, 15));
    l->setString("hello world");  // re-rendered at once, before any draw
    EXPECT_EQ(l->contentSize(), Size(16.5f, 15));
    l->setString("hello world");
    EXPECT_EQ(env.backend.textRequests.size(), 2u);  // no change, no work
}

TEST(LabelTest, TextBoxGivesTheContentSizeAndIsSentInPixels) {
    enginetest::TestEngine env({}, true, 2);
    auto l =
        Label::create("a long text", "sans", 10, {100, 40}, TextAlign::Left, VerticalAlign::Center);
    const TextRequest& r = env.backend.textRequests.back();
    EXPECT_EQ(r.boxWidth, 200);
    EXPECT_EQ(r.boxHeight, 80);
    EXPECT_EQ(r.align, 0);
    EXPECT_EQ(r.valign, 1);
    EXPECT_EQ(l->contentSize(), Size(100, 40));
}

TEST(LabelTest, WithoutABackendTheSizeIsEstimated) {
    enginetest::TestEngine env({}, false);
    struct Case {
        const char* text;
        Size size;
    };
    const Case cases[] = {
        {"abcde", {30, 10}},                     // 0.6 em per ASCII character
        {"\xE9\x92\x93\xE9\xB1\xBC", {20, 10}},  // two wide characters, one em each
        {"ab\nabcd", {24, 20}},                  // widest line, one em per line
        {"", {0, 0}},
    };
    for (const auto& c : cases) {
        auto l = Label::create(c.text, "sans", 10);
        EXPECT_NEAR(l->contentSize().width, c.size.width, 1e-3) << c.text;
        EXPECT_NEAR(l->contentSize().height, c.size.height, 1e-3) << c.text;
    }
}

TEST(LabelTest, DumpDetailQuotesTheTextWithLineBreaksWritten) {
    enginetest::TestEngine env({}, false);
    EXPECT_EQ(Label::create("00:21:30\nok", "sans", 10)->dumpDetail(), "\"00:21:30\\nok\"");
}
