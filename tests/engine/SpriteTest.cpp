/*
 * Checks where sprites get their sizes from, how missing pictures are reported and when the
 * texture cache lets go. TestEngine is given picture names with pixel sizes, so no image has to be
 * decoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRenderBackend.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using namespace eng;

TEST(SpriteTest, ContentSizeIsThePictureInPoints) {
    for (float scale : {1.0f, 2.0f}) {
        enginetest::TestEngine env({{"cat.png", {120, 80}}}, true, scale);
        auto s = Sprite::create("cat.png");
        // Points are pixels divided by the scale: 120 x 80 pixels at scale 2 give 60 x 40.
        EXPECT_EQ(s->contentSize(), Size(120 / scale, 80 / scale));
        EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
        auto item = MenuItemImage::create("cat.png", "missing_on.png");
        EXPECT_EQ(item->contentSize(), Size(120 / scale, 80 / scale));
    }
}

TEST(SpriteTest, MissingPictureGivesAnEmptySpriteReportedOnce) {
    enginetest::TestEngine env({{"cat.png", {12, 8}}});
    auto a = Sprite::create("nope.png");
    auto b = Sprite::create("nope.png");
    auto c = Sprite::create("../cat.png");
    EXPECT_EQ(a->contentSize(), Size(0, 0));
    EXPECT_EQ(c->contentSize(), Size(0, 0));
    EXPECT_EQ(a->pictureName(), "nope.png");
    // The second request for nope.png is not reported again, and a name that climbs out with ..
    // counts as missing although cat.png is known.
    EXPECT_EQ(env.observer.missing, (std::vector<std::string>{"nope.png", "../cat.png"}));
    a->setTexture("cat.png");
    EXPECT_EQ(a->contentSize(), Size(12, 8));
}

TEST(SpriteTest, WithoutABackendSizesComeFromThePngHeader) {
    enginetest::TestEngine env({}, false);
    // A minimal PNG signature and IHDR chunk: 37 x 5 pixels.
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                  'I',  'H', 'D', 'R', 0,    0,    0,    37,   0, 0, 0, 5};
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the sprite reads it.
    std::ofstream(env.root() + "/iphone/real.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(head), sizeof head);
    EXPECT_EQ(Sprite::create("real.png")->contentSize(), Size(37, 5));
}

TEST(SpriteTest, PurgeDropsOnlyPicturesNoNodeUses) {
    enginetest::TestEngine env({{"kept.png", {4, 4}}, {"dropped.png", {4, 4}}});
    auto kept = Sprite::create("kept.png");
    // The returned sprite is dropped at once, which leaves its picture to the cache alone.
    Sprite::create("dropped.png");
    EXPECT_EQ(env.engine->textures().size(), 2u);
    env.director().purgeCachedData();
    EXPECT_EQ(env.engine->textures().size(), 1u);
    EXPECT_NE(env.engine->textures().get("kept.png"), nullptr);
}
