/*
 * Checks when a label measures and rasterises its text, and in which units. Setting a string does
 * neither; asking for the size measures, and drawing rasterises the text as it stands then. The
 * fake backend records both kinds of request, so the tests count work as well as results. Requests
 * are in pixels and sizes in points, with the content scale between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Label.h"
#include "engine/Layer.h"

using namespace eng;

TEST(LabelTest, RasterisesAtTheContentScaleWhenDrawnAndSizesInPoints) {
    // At content scale 2 a font of 15 points is requested at 30 pixels. Eleven bytes then measure
    // 33 pixels, which is 16.5 points.
    enginetest::TestEngine env({}, true, 2);
    auto scene = Scene::create();
    Label* l = scene->add(Label::create("hello", "Marker Felt", 15));
    env.director().runWithScene(scene);
    // the fake measures 5 bytes x 3 px wide, 30 px high -> halved into points
    EXPECT_EQ(l->contentSize(), Size(7.5f, 15));
    l->setString("hello world");
    EXPECT_EQ(l->contentSize(), Size(16.5f, 15));
    EXPECT_TRUE(env.backend.textRequests.empty());  // nothing drawn yet, nothing rasterised
    env.draw();
    ASSERT_EQ(env.backend.textRequests.size(), 1u);
    EXPECT_EQ(env.backend.textRequests[0].text, "hello world");
    EXPECT_EQ(env.backend.textRequests[0].pixelSize, 30);
    EXPECT_EQ(env.backend.textRequests[0].font, "Marker Felt");
    EXPECT_EQ(env.backend.drawnNames(), std::vector<std::string>{"text:hello world"});
    // Taken before the same string is set again, so both counters can show that an equal string
    // leaves the measured size and the rendered picture valid.
    const size_t measured = env.backend.measureRequests.size();
    l->setString("hello world");
    env.draw();
    EXPECT_EQ(env.backend.textRequests.size(), 1u);  // no change, no work
    EXPECT_EQ(env.backend.measureRequests.size(), measured);
}

TEST(LabelTest, ManyChangesBetweenDrawsAreMeasuredOnlyWhenAskedAndRasterisedOnce) {
    enginetest::TestEngine env({}, true, 1);
    auto scene = Scene::create();
    Label* l = scene->add(Label::create("0", "sans", 10));
    env.director().runWithScene(scene);
    // None of the 50 strings is measured on the way; the size query below deals with the last one
    // only.
    for (int i = 1; i <= 50; ++i) l->setString(std::to_string(i));
    EXPECT_TRUE(env.backend.measureRequests.empty());
    EXPECT_EQ(l->contentSize(), Size(2, 10));  // "50": 2 bytes x 1 px, 10 px high
    env.draw();
    ASSERT_EQ(env.backend.textRequests.size(), 1u);
    EXPECT_EQ(env.backend.textRequests[0].text, "50");
}

TEST(LabelTest, TextBoxGivesTheContentSizeAndIsSentInPixels) {
    enginetest::TestEngine env({}, true, 2);
    auto scene = Scene::create();
    Label* l = scene->add(Label::create("a long text", "sans", 10, {100, 40}, TextAlign::Left,
                                        VerticalAlign::Center));
    env.director().runWithScene(scene);
    EXPECT_EQ(l->contentSize(), Size(100, 40));
    EXPECT_TRUE(env.backend.measureRequests.empty());  // the box is the size: nothing to measure
    env.draw();
    ASSERT_EQ(env.backend.textRequests.size(), 1u);
    const TextRequest& r = env.backend.textRequests.back();
    EXPECT_EQ(r.boxWidth, 200);
    EXPECT_EQ(r.boxHeight, 80);
    // The alignments travel as plain numbers: 0 stands for Left and 1 for Center.
    EXPECT_EQ(r.align, 0);
    EXPECT_EQ(r.valign, 1);
}

TEST(LabelTest, WithoutABackendTheSizeIsEstimated) {
    // No backend is attached, so the size has to come from the characters alone.
    enginetest::TestEngine env({}, false);
    struct Case {
        const char* text;
        Size size;
    };
    // At size 10 an ASCII character counts 6 points, so "abcd" is 24 wide and two lines are 20
    // high. Wide characters are counted as characters, not by their three bytes each.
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
    // The break must come out as a backslash and an n, inside the added quotes.
    EXPECT_EQ(Label::create("00:21:30\nok", "sans", 10)->dumpDetail(), "\"00:21:30\\nok\"");
}
