/*
 * Renders strings with the SDL text classes and judges the result from surface sizes, glyph
 * lookups and pixels read back. Most cases fill in a TextRequest and pass it to the fixture's
 * render, which takes a font from the shared FontLibrary, rasterizes and keeps the surface until
 * the test ends. Positions are then read from the box of strongly covered pixels, with a few
 * pixels of tolerance. One case takes the longer path through the renderer to a texture and a
 * drawn frame, and the last asks for a font by the text it has to show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TextRasterizer.h"
#include "util/Utf8.h"

using eng::TextRequest;
using eng::sdl::FontLibrary;
using eng::sdl::TextRasterizer;

namespace {

// Bounds of the pixels with any coverage, in a text surface.
struct Ink {
    // The box starts inside out, so the first inked pixel replaces all four bounds; with no ink
    // maxX stays -1, which is what any() tests.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};

// Reads the top byte of each 32-bit pixel as its coverage, so the surface must have alpha there.
// The surface must not be null.
Ink inkOf(SDL_Surface* s) {
    Ink ink;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may be larger than 4 * w, so the row is found on a byte
        // pointer before the cast.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Pixels under half coverage, such as soft glyph edges, are left out: 127 is skipped,
            // 128 counts.
            if ((row[x] >> 24) < 128) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    SDL_UnlockSurface(s);
    return ink;
}

class SdlTextTest : public ::testing::Test {
  protected:
    // The fixture keeps ownership of the surface, so a test must not free it. A null result is
    // passed on for the test to check.
    SDL_Surface* render(const TextRequest& req) {
        TextRasterizer raster(fonts_.font(req.font, req.pixelSize));
        SDL_Surface* s = raster.render(req);
        if (s != nullptr) owned_.push_back(s);
        return s;
    }
    // This also runs when a failed ASSERT has left the test body early, so the surfaces made up to
    // then are still freed.
    void TearDown() override {
        for (SDL_Surface* s : owned_) SDL_FreeSurface(s);
    }
    static TextRequest request(const std::string& text, int size) {
        TextRequest r;
        r.text = text;
        r.font = "Helvetica";
        r.pixelSize = size;
        return r;
    }

    FontLibrary fonts_;
    std::vector<SDL_Surface*> owned_;
};

// Whatever family the game asks for, the face must have the Chinese and Japanese glyphs.
TEST_F(SdlTextTest, EveryRequestedFamilyCoversChineseAndJapanese) {
    // The last name matches no family, so the library has to fall back to some face instead of
    // returning null.
    const char* families[] = {"",
                              "Helvetica",
                              "Arial-BoldMT",
                              "HiraKakuProN-W6",
                              "MarkerFelt-Wide",
                              "WenQuanYi Micro Hei",
                              "no such family at all"};
    // Han characters and both kana are mixed with a Latin letter and a digit, so a face covering
    // just one script fails.
    const Uint32 glyphs[] = {0x9493 /* 钓 */,
                             0x9C7C /* 鱼 */,
                             0x732B /* 猫 */,
                             0x306D /* ね */,
                             0x30AB /* カ */,
                             'A',
                             '7'};
    for (const char* family : families) {
        TTF_Font* f = fonts_.font(family, 20);
        ASSERT_NE(f, nullptr) << family;
        for (Uint32 g : glyphs)
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, g)) << family << " U+" << std::hex << g;
    }
}

// Sharing is seen by comparing pointers: equal family and size give the same TTF_Font, and one
// pixel more gives another.
TEST_F(SdlTextTest, OpenFontsAreSharedPerFaceAndSize) {
    EXPECT_EQ(fonts_.font("Helvetica", 20), fonts_.font("Helvetica", 20));
    EXPECT_NE(fonts_.font("Helvetica", 20), fonts_.font("Helvetica", 21));
}

TEST_F(SdlTextTest, ChineseTextGrowsWithTheFontSize) {
    SDL_Surface* small = render(request("钓鱼的猫", 16));
    SDL_Surface* big = render(request("钓鱼的猫", 32));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(inkOf(small).any());
    // Doubling the size should about double both measures; asking for more than 1.5 times leaves
    // room for rounding. A small width of 64 needs a big one over 96.
    EXPECT_GT(big->w, small->w * 3 / 2);
    EXPECT_GT(big->h, small->h * 3 / 2);
    // Empty text gives no surface at all, so callers have to check for null.
    EXPECT_EQ(render(request("", 16)), nullptr);
}

TEST_F(SdlTextTest, LineBreaksStackLines) {
    SDL_Surface* one = render(request("猫猫", 20));
    SDL_Surface* three = render(request("猫猫\n猫\n猫猫猫", 20));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(three, nullptr);
    TTF_Font* f = fonts_.font("Helvetica", 20);
    // Every line but the last adds one line skip, and the last adds the height of a single-line
    // surface. With a skip of 24 and a height of 23 that makes 71.
    EXPECT_EQ(three->h, 2 * TTF_FontLineSkip(f) + one->h);
    // No box is set, so the surface is as wide as its longest line, here the third.
    EXPECT_EQ(three->w, TextRasterizer(f).textWidth("猫猫猫"));
}

TEST_F(SdlTextTest, EachLineIsAlignedInTheBox) {
    struct Case {
        int align;
        int valign;
        const char* what;
    };
    const Case cases[] = {{0, 0, "left top"}, {1, 1, "centre centre"}, {2, 2, "right bottom"}};
    for (const Case& c : cases) {
        // The ink box spans both lines, so the longer one sets minX and maxX. At 20 pixels it is
        // about 40 wide, so centred in 200 it runs from about 80 to 120, with its middle near 100.
        TextRequest r = request("猫\n猫猫", 20);
        r.boxWidth = 200;
        r.boxHeight = 120;
        r.align = c.align;
        r.valign = c.valign;
        SDL_Surface* s = render(r);
        ASSERT_NE(s, nullptr) << c.what;
        // The surface takes the size of the box and not of the text, so ink positions can be
        // compared with the box directly.
        EXPECT_EQ(s->w, 200);
        EXPECT_EQ(s->h, 120);
        Ink ink = inkOf(s);
        ASSERT_TRUE(ink.any()) << c.what;
        int midX = (ink.minX + ink.maxX) / 2, midY = (ink.minY + ink.maxY) / 2;
        if (c.align == 0) {
            EXPECT_LT(ink.minX, 6) << c.what;
        }
        if (c.align == 1) {
            EXPECT_NEAR(midX, 100, 4) << c.what;
        }
        if (c.align == 2) {
            // The last column is 199, so this lets the glyph stop up to 5 columns short of the
            // edge, as glyphs seldom fill their whole cell.
            EXPECT_GT(ink.maxX, 193) << c.what;
        }
        if (c.valign == 0) {
            EXPECT_LT(ink.minY, 10) << c.what;
        }
        if (c.valign == 1) {
            EXPECT_NEAR(midY, 60, 6) << c.what;
        }
        if (c.valign == 2) {
            EXPECT_GT(ink.maxY, 105) << c.what;
        }
    }
}

// Wrapping never drops or reorders text: at spaces between words, anywhere in Chinese.
TEST_F(SdlTextTest, WrappingKeepsEveryCharacterWithinTheBox) {
    TextRasterizer raster(fonts_.font("Helvetica", 20));
    struct Case {
        std::string text;
        int width;
        // What a line break swallows: the space between English words, nothing between Japanese
        // characters.
        const char* joiner;
    };
    const Case cases[] = {{"猫が釣りをする。今日はいい天気です。", 70, ""},
                          {"the cat fishes on the pier all day", 90, " "},
                          {"短い", 300, ""}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = raster.layoutLines(c.text, c.width);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(raster.textWidth(lines[i]), c.width) << c.text << " line " << i;
            joined += (i ? c.joiner : "") + lines[i];
        }
        // Putting the joiner back at each break must give the input again, which catches lost,
        // doubled and reordered characters at once.
        EXPECT_EQ(joined, c.text);
        // The short text fits its width of 300 and may stay on one line; the others have to break.
        if (c.width < raster.textWidth(c.text)) {
            EXPECT_GT(lines.size(), 1u) << c.text;
        }
    }
}

TEST_F(SdlTextTest, RendererTurnsTextIntoATexture) {
    auto r = eng::sdl::SdlRenderer::createOffscreen(64, 64);
    ASSERT_NE(r, nullptr);
    TextRequest req = request("钓鱼", 24);
    auto tex = r->renderText(req);
    ASSERT_NE(tex, nullptr);
    EXPECT_GT(tex->width(), 30);
    EXPECT_GT(tex->height(), 20);
    req.pixelSize = 12;
    auto smaller = r->renderText(req);
    ASSERT_NE(smaller, nullptr);
    EXPECT_LT(smaller->width(), tex->width());
    r->beginFrame();
    // The -1 turns the picture upside down and the offset of one texture height brings it back
    // into the frame.
    r->drawTexture(*tex, eng::Affine{1, 0, 0, -1, 0, float(tex->height())}, tex->width(),
                   tex->height(), eng::Color4{255, 255, 255, 255});
    std::vector<uint32_t> px = r->readPixels();
    // Over 20 pixels with a bright low byte show that the white glyphs really reached the frame.
    EXPECT_GT(std::count_if(px.begin(), px.end(), [](uint32_t p) { return (p & 0xFF) > 200; }), 20);
    req.text = "";
    EXPECT_EQ(r->renderText(req), nullptr);
}

}  // namespace

// SDL_ttf draws a whole text with one font: a character the family's face lacks (the wave dash
// of "水槽的1〜2页", missing from WenQuanYi) must send the text to a face that has all of it.
TEST_F(SdlTextTest, ATextWithACharacterTheFaceLacksGetsACoveringFace) {
    const std::string text = "水槽的1〜2页";
    TTF_Font* plain = fonts_.font("Arial", 24);
    ASSERT_NE(plain, nullptr);
    TTF_Font* chosen = fonts_.fontFor("Arial", 24, text);
    ASSERT_NE(chosen, nullptr);
    // Glyphs are looked up by code point, so the UTF-8 text is decoded first: each Chinese
    // character here is three bytes but one lookup.
    for (char32_t cp : tidemew::util::codePoints(text)) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(chosen, static_cast<Uint32>(cp)))
            << "U+" << std::hex << static_cast<unsigned>(cp);
    }
    // Texts the face covers keep it.
    EXPECT_EQ(fonts_.fontFor("Arial", 24, "水槽的1~2页"), plain);
}
