#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTexture.h"

namespace fs = std::filesystem;
using eng::Affine;
using eng::Color4;

namespace {

constexpr int kSize = 64;

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Local y up, pixels y down: what the director hands the backend for a node at (x, y).
Affine placed(float x, float y) {
    return Affine{1, 0, 0, -1, x, kSize - y};
}

// A node turned 90 degrees clockwise on screen, its origin at pixel (px, py).
Affine turnedClockwise(float px, float py) {
    return Affine{0, 1, 1, 0, px, py};
}

class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-sdl-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        r_ = eng::sdl::SdlRenderer::createOffscreen(kSize, kSize);
        ASSERT_NE(r_, nullptr);
        r_->beginFrame();
    }
    void TearDown() override {
        r_.reset();
        fs::remove_all(dir_);
    }

    Rgb at(int x, int y) {
        if (pixels_.empty()) pixels_ = r_->readPixels();
        uint32_t p = pixels_.at(static_cast<size_t>(y) * kSize + static_cast<size_t>(x));
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

    // An 8x8 picture in four quadrants: red top left, green top right, blue bottom left,
    // white bottom right.
    std::string quadrantPicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        const Uint32 colours[4] = {
            SDL_MapRGBA(s->format, 255, 0, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 255),
            SDL_MapRGBA(s->format, 0, 0, 255, 255), SDL_MapRGBA(s->format, 255, 255, 255, 255)};
        for (int q = 0; q < 4; ++q) {
            SDL_Rect rect{(q % 2) * 4, (q / 2) * 4, 4, 4};
            SDL_FillRect(s, &rect, colours[q]);
        }
        std::string path = dir_ + "/quadrants.png";
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    std::string dir_;
    std::unique_ptr<eng::sdl::SdlRenderer> r_;
    std::vector<uint32_t> pixels_;
};

void expectNear(Rgb got, Rgb want, const std::string& where) {
    const int tol = 3;
    EXPECT_TRUE(std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
                std::abs(got.b - want.b) <= tol)
        << where << ": got " << got << " want " << want;
}

TEST_F(SdlRendererTest, RectanglesLandWhereTheTransformPutsThem) {
    r_->drawRect(placed(10, 10), 8, 8, Color4{255, 0, 0, 255});
    r_->drawRect(turnedClockwise(40, 10), 30, 6, Color4{0, 255, 0, 255});
    r_->endFrame();
    expectNear(at(14, kSize - 14), {255, 0, 0}, "inside the red square");
    expectNear(at(14, 14), {0, 0, 0}, "the same spot with y not flipped");
    expectNear(at(25, kSize - 14), {0, 0, 0}, "right of the red square");
    // Turned: 30 wide becomes 30 tall, 6 high becomes 6 wide.
    expectNear(at(43, 35), {0, 255, 0}, "inside the turned bar");
    expectNear(at(43, 12), {0, 255, 0}, "top of the turned bar");
    expectNear(at(55, 12), {0, 0, 0}, "where the bar would lie unturned");
    expectNear(at(43, 45), {0, 0, 0}, "below the turned bar");
}

// The letterbox: nothing is drawn beside the frame's area, whatever overhangs it, and the bars
// are cleared black every frame.
TEST_F(SdlRendererTest, DrawingStaysInsideTheDrawArea) {
    r_->setDrawArea(16, 0, 32, kSize);
    r_->beginFrame();
    r_->drawRect(placed(0, 0), kSize, kSize, Color4{255, 0, 0, 255});
    auto tex = r_->loadTexture(quadrantPicture());
    ASSERT_NE(tex, nullptr);
    r_->drawTexture(*tex, placed(0, 0), kSize, kSize, Color4{255, 255, 255, 255});
    r_->endFrame();
    expectNear(at(15, 10), {0, 0, 0}, "the bar left of the area");
    expectNear(at(48, 50), {0, 0, 0}, "the bar right of the area");
    expectNear(at(16, 10), {255, 0, 0}, "the area's left edge (the picture's red corner)");
    expectNear(at(47, 50), {255, 255, 255}, "the area's right edge (the picture's white corner)");
    r_->setDrawArea(0, 0, 0, 0);
    r_->beginFrame();
    r_->drawRect(placed(0, 0), kSize, kSize, Color4{0, 0, 255, 255});
    r_->endFrame();
    pixels_.clear();
    expectNear(at(2, 2), {0, 0, 255}, "the whole target again");
}

TEST_F(SdlRendererTest, TextureOrientationMirrorsAndTurns) {
    auto tex = r_->loadTexture(quadrantPicture());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 8);
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    struct Case {
        const char* what;
        Affine m;
        Rgb topLeft, topRight, bottomLeft, bottomRight;  // on screen
    };
    // Drawn 32x32 so that the quadrants on screen are 16x16 around (16+8, 16+8) etc.
    const Case cases[] = {
        {"upright", placed(16, 16), red, green, blue, white},
        // A node scaled by -1 on an axis, over the same square.
        {"mirrored x", Affine{-1, 0, 0, -1, 48, 48}, green, red, white, blue},
        {"mirrored y", Affine{1, 0, 0, 1, 16, 16}, blue, white, red, green},
        {"mirrored both", Affine{-1, 0, 0, 1, 48, 16}, white, blue, green, red},
        // Turned clockwise about its origin, which ends up at the top right corner.
        {"turned", turnedClockwise(16, 16), blue, red, white, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r_->beginFrame();
        r_->drawTexture(*tex, c.m, 32, 32, Color4{255, 255, 255, 255});
        r_->endFrame();
        pixels_.clear();
        expectNear(at(24, 24), c.topLeft, "top left");
        expectNear(at(40, 24), c.topRight, "top right");
        expectNear(at(24, 40), c.bottomLeft, "bottom left");
        expectNear(at(40, 40), c.bottomRight, "bottom right");
        expectNear(at(8, 8), {0, 0, 0}, "outside");
        expectNear(at(56, 56), {0, 0, 0}, "outside");
    }
}

// A picture larger than the frame (an ending picture of 720 x 1136 pixels on a 640 x 960 screen)
// reaches past every edge: both halves of the quad must still show the same picture, with no
// seam along the diagonal that splits it into triangles.
TEST_F(SdlRendererTest, PictureLargerThanTheFrameKeepsItsHalvesTogether) {
    const int fw = 640, fh = 960;
    auto big = eng::sdl::SdlRenderer::createOffscreen(fw, fh);
    ASSERT_NE(big, nullptr);
    auto tex = big->loadTexture(quadrantPicture());
    ASSERT_NE(tex, nullptr);
    const float w = 720, h = 1136;
    big->beginFrame();
    big->drawTexture(*tex, Affine{1, 0, 0, -1, (fw - w) / 2, (fh + h) / 2}, w, h,
                     Color4{255, 255, 255, 255});
    big->endFrame();
    std::vector<uint32_t> px = big->readPixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(fw) * fh);
    auto pixel = [&](int x, int y) {
        uint32_t p = px[static_cast<size_t>(y) * fw + static_cast<size_t>(x)];
        return Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    };
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    // The quadrant borders cross the screen at its centre.
    for (int k = 1; k < 8; ++k) {
        int x = fw / 2 * k / 8, y = fh / 2 * k / 8;
        expectNear(pixel(x, y), red, "top left " + std::to_string(k));
        expectNear(pixel(fw - 1 - x, y), green, "top right " + std::to_string(k));
        expectNear(pixel(x, fh - 1 - y), blue, "bottom left " + std::to_string(k));
        expectNear(pixel(fw - 1 - x, fh - 1 - y), white, "bottom right " + std::to_string(k));
    }
}

// The colour multiplies each texel and its alpha is the opacity, blended over what is there.
TEST_F(SdlRendererTest, TintAndOpacityBlendOverTheFrame) {
    auto tex = r_->loadTexture(quadrantPicture());
    ASSERT_NE(tex, nullptr);
    r_->drawRect(placed(0, 0), kSize, kSize / 2.0f, Color4{0, 0, 255, 255});  // lower half blue
    r_->drawTexture(*tex, placed(16, 16), 32, 32, Color4{255, 255, 0, 128});
    r_->endFrame();
    // Upper half over black: texel * yellow * 0.5.
    expectNear(at(24, 24), {128, 0, 0}, "red texel");
    expectNear(at(40, 24), {0, 128, 0}, "green texel");
    // Lower half over blue: texel * yellow * 0.5 + blue * 0.5.
    expectNear(at(24, 40), {0, 0, 127}, "blue texel, tinted away");
    expectNear(at(40, 40), {128, 128, 127}, "white texel");
    expectNear(at(8, 56), {0, 0, 255}, "untouched blue");
}

// A quad turned by any angle is two triangles; their shared edge must not be blended twice.
TEST_F(SdlRendererTest, TurnedHalfTransparentQuadHasNoSeam) {
    const float rad = 30.0f * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Centre (32, 32), a 40x24 rectangle turned 30 degrees clockwise on screen.
    Affine m{cs, sn, sn, -cs, 0, 0};
    eng::Vec2 centre = m.apply({20, 12});
    m.tx = 32 - centre.x;
    m.ty = 32 - centre.y;
    r_->drawRect(m, 40, 24, Color4{255, 255, 255, 128});
    r_->endFrame();
    // Points along the diagonal from the local origin to (40, 24), and off it.
    for (float t : {0.3f, 0.5f, 0.7f}) {
        eng::Vec2 on = m.apply({40 * t, 24 * t});
        eng::Vec2 off = m.apply({40 * t, 24 * t - 6});
        std::string where = "t=" + std::to_string(t);
        expectNear(at(int(on.x), int(on.y)), {128, 128, 128}, "on the diagonal " + where);
        expectNear(at(int(off.x), int(off.y)), {128, 128, 128}, "beside it " + where);
    }
    for (eng::Vec2 local :
         {eng::Vec2{-4, 12}, eng::Vec2{44, 12}, eng::Vec2{20, -4}, eng::Vec2{20, 28}}) {
        eng::Vec2 p = m.apply(local);
        expectNear(at(int(p.x), int(p.y)), {0, 0, 0}, "outside an edge");
    }
}

TEST_F(SdlRendererTest, TransparentOrEmptyQuadsDrawNothing) {
    r_->drawRect(placed(0, 0), kSize, kSize, Color4{255, 255, 255, 0});
    r_->drawRect(placed(0, 0), 0, kSize, Color4{255, 255, 255, 255});
    r_->endFrame();
    expectNear(at(32, 32), {0, 0, 0}, "centre");
}

TEST_F(SdlRendererTest, ScreenshotHoldsTheFrame) {
    r_->drawRect(placed(4, 4), 20, 10, Color4{255, 128, 0, 255});
    r_->endFrame();
    std::string path = dir_ + "/shot.png";
    ASSERT_TRUE(r_->saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, kSize);
    ASSERT_EQ(argb->h, kSize);
    std::vector<uint32_t> frame = r_->readPixels();
    int differing = 0;
    for (int y = 0; y < kSize; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < kSize; ++x)
            if ((row[x] | 0xFF000000u) != (frame[size_t(y) * kSize + size_t(x)] | 0xFF000000u))
                ++differing;
    }
    SDL_FreeSurface(argb);
    EXPECT_EQ(differing, 0);
    expectNear(at(10, kSize - 8), {255, 128, 0}, "orange bar");
}

TEST_F(SdlRendererTest, UnreadablePictureGivesNoTexture) {
    std::string bogus = dir_ + "/bogus.png";
    FILE* f = std::fopen(bogus.c_str(), "w");
    std::fputs("not a png", f);
    std::fclose(f);
    EXPECT_EQ(r_->loadTexture(bogus), nullptr);
    EXPECT_EQ(r_->loadTexture(dir_ + "/absent.png"), nullptr);
}

// A picture is read as far as its header until it is drawn; draw calls made while it decodes
// keep their order (the rectangle drawn after it still lands on top).
TEST_F(SdlRendererTest, PictureDecodesWhenFirstDrawnAndLaterCallsKeepTheirOrder) {
    auto tex = r_->loadTexture(quadrantPicture());
    ASSERT_NE(tex, nullptr);
    const auto& sdl = dynamic_cast<const eng::sdl::SdlTexture&>(*tex);
    EXPECT_FALSE(sdl.isDecoded());
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 8);
    r_->drawTexture(*tex, placed(0, 0) * Affine{4, 0, 0, 4, 0, 0}, 8, 8, Color4());
    r_->drawRect(placed(0, 0), 16, 16, Color4(255, 128, 0, 255));
    r_->endFrame();
    EXPECT_TRUE(sdl.isDecoded());
    expectNear(at(8, kSize - 8), {255, 128, 0}, "rectangle over the picture");
    expectNear(at(24, kSize - 8), {255, 255, 255}, "picture beside the rectangle");
    expectNear(at(8, kSize - 24), {255, 0, 0}, "picture above the rectangle");
}

// A file with a PNG header but no picture behind it draws nothing and breaks nothing.
TEST_F(SdlRendererTest, PictureThatCannotBeDecodedDrawsNothing) {
    std::string path = quadrantPicture();
    fs::resize_file(path, 40);
    auto tex = r_->loadTexture(path);
    ASSERT_NE(tex, nullptr);
    r_->drawTexture(*tex, placed(0, 0), 8, 8, Color4());
    r_->endFrame();
    expectNear(at(2, kSize - 2), {0, 0, 0}, "nothing drawn");
}

// An opaque picture (decoded as 24-bit RGB, which the renderer converts) is converted straight
// into its texture; it must come out exactly as SDL's own upload draws it.
TEST_F(SdlRendererTest, OpaquePictureUploadsAsSdlWouldUploadIt) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    for (int q = 0; q < 4; ++q) {
        SDL_Rect rect{(q % 2) * 4, (q / 2) * 4, 4, 4};
        SDL_FillRect(rgb, &rect,
                     SDL_MapRGB(rgb->format, Uint8(60 * q + 10), Uint8(200 - 40 * q), 90));
    }
    const std::string path = dir_ + "/opaque.png";
    ASSERT_EQ(IMG_SavePNG(rgb, path.c_str()), 0);
    SDL_FreeSurface(rgb);
    auto tex = r_->loadTexture(path);
    ASSERT_NE(tex, nullptr);
    r_->drawTexture(*tex, placed(0, 0) * Affine{4, 0, 0, 4, 0, 0}, 8, 8, Color4());
    r_->endFrame();
    const std::vector<uint32_t> ours = r_->readPixels();

    SDL_Surface* decoded = IMG_Load(path.c_str());
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->format->format, SDL_PIXELFORMAT_RGB24);  // the case under test
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(r_->renderer(), decoded);
    SDL_FreeSurface(decoded);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    r_->beginFrame();
    SDL_Rect dst{0, kSize - 32, 32, 32};
    SDL_RenderCopy(r_->renderer(), sdl, nullptr, &dst);
    SDL_DestroyTexture(sdl);
    EXPECT_EQ(ours, r_->readPixels());
    expectNear(at(2, kSize - 2), {130, 120, 90}, "bottom-left quadrant");
}

// Pictures are decoded straight into their textures' memory: a texture let go while a worker
// still decodes into it waits for that decode, so no worker writes into freed memory.
TEST_F(SdlRendererTest, TextureLetGoWhileItsPictureDecodesIsSafe) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 700, 700, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = Uint32(x * 2654435761u ^ y);
    const std::string path = dir_ + "/noise.png";
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::shared_ptr<eng::Texture>> pictures;
        for (int i = 0; i < 6; ++i) pictures.push_back(r_->loadTexture(path));
        for (auto& p : pictures) dynamic_cast<const eng::sdl::SdlTexture&>(*p).prefetch();
        pictures.clear();
    }
    auto tex = r_->loadTexture(quadrantPicture());
    r_->drawTexture(*tex, placed(0, 0) * Affine{4, 0, 0, 4, 0, 0}, 8, 8, Color4());
    r_->endFrame();
    expectNear(at(24, kSize - 8), {255, 255, 255}, "a picture decoded after them");
}

// Textures may be released after the renderer object that made them.
TEST_F(SdlRendererTest, TextureOutlivingItsRendererIsSafe) {
    auto tex = r_->loadTexture(quadrantPicture());
    ASSERT_NE(tex, nullptr);
    r_.reset();
    EXPECT_EQ(tex->width(), 8);
    tex.reset();
}

TEST(SdlWindowTest, WindowDrawsThroughTheSameCode) {
    // No display and no GPU here: SDL's offscreen video with its software renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Kept for the whole process: closing SDL's last window unloads the system GL driver SDL
    // probed, and the leak checker can then no longer tell that driver's leaks from ours.
    static eng::sdl::SdlRenderer* w =
        eng::sdl::SdlRenderer::createWindow("tidemew test", 48, 32).release();
    if (w == nullptr) GTEST_SKIP() << "no video driver available: " << SDL_GetError();
    EXPECT_TRUE(w->isWindowed());
    EXPECT_EQ(w->pixelWidth(), 48);
    EXPECT_EQ(w->pixelHeight(), 32);
    w->beginFrame();
    w->drawRect(Affine{1, 0, 0, -1, 0, 32}, 24, 32, Color4{0, 0, 255, 255});
    std::vector<uint32_t> px = w->readPixels();
    w->endFrame();
    ASSERT_EQ(px.size(), 48u * 32u);
    EXPECT_EQ(px[16 * 48 + 10] & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(px[16 * 48 + 40] & 0xFFFFFFu, 0u);
}

}  // namespace

namespace {

// A picture of random pixels (every alpha from 0 to 255 among them), saved as a PNG file.
std::string noisePicture(const std::string& dir, const char* name, int w, int h, bool alpha,
                         unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, 32, alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_XBGR8888);
    std::srand(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = uint32_t(std::rand() & 0xFFFF) | uint32_t(std::rand() & 0xFFFF) << 16;
    }
    const std::string path = dir + "/" + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

// A 40 x 30 picture `over`, tinted, at (x, y) over `under` filling the frame: the frame our
// renderer draws (first) and the frame SDL's own calls draw for the same (second).
struct Layered {
    const eng::Texture& under;
    SDL_Texture* sdlUnder;
    const eng::Texture& over;
    SDL_Texture* sdlOver;
};
std::pair<std::vector<uint32_t>, std::vector<uint32_t>> oursAndSdls(eng::sdl::SdlRenderer& r,
                                                                    const Layered& l, Color4 tint,
                                                                    float x, float y) {
    r.beginFrame();
    r.drawTexture(l.under, placed(0, 0), kSize, kSize, Color4());
    r.drawTexture(l.over, placed(x, y), 40, 30, tint);
    r.endFrame();
    std::vector<uint32_t> ours = r.readPixels();
    r.beginFrame();
    SDL_Renderer* sdl = r.renderer();
    SDL_RenderCopy(sdl, l.sdlUnder, nullptr, nullptr);
    SDL_SetTextureColorMod(l.sdlOver, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(l.sdlOver, tint.a);
    const SDL_FRect dst{x, kSize - y - 30, 40, 30};
    SDL_RenderCopyF(sdl, l.sdlOver, nullptr, &dst);
    r.endFrame();
    return {ours, r.readPixels()};
}

SDL_Texture* sdlTexture(SDL_Renderer* r, const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    SDL_Texture* t = s != nullptr ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    SDL_FreeSurface(s);
    if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

// A picture drawn with a tint or an opacity over another (or with neither), at whole and
// fractional positions, partly off the frame: exactly the pixels SDL's own renderer draws for
// the same calls.
TEST_F(SdlRendererTest, TintedPicturesDrawExactlyAsSdlDrawsThem) {
    const std::string under = noisePicture(dir_, "under.png", kSize, kSize, false, 7);
    const std::string over = noisePicture(dir_, "over.png", 40, 30, true, 11);
    auto underTex = r_->loadTexture(under);
    auto overTex = r_->loadTexture(over);
    ASSERT_NE(underTex, nullptr);
    ASSERT_NE(overTex, nullptr);
    SDL_Texture* sdlUnder = sdlTexture(r_->renderer(), under);
    SDL_Texture* sdlOver = sdlTexture(r_->renderer(), over);
    ASSERT_NE(sdlUnder, nullptr);
    ASSERT_NE(sdlOver, nullptr);
    struct Case {
        Color4 tint;
        float x, y;  // bottom-left corner, design points (y up)
    };
    const Case cases[] = {
        {{255, 255, 255, 249}, 10, 12},   {{255, 255, 255, 128}, -7.5f, 40.25f},
        {{200, 40, 90, 255}, 30.75f, -9}, {{0, 0, 0, 255}, 3, 3},
        {{90, 255, 10, 77}, 50, 50},      {{255, 255, 255, 1}, 0.5f, 0.5f},
        {{255, 255, 255, 255}, 20, 20},
    };
    for (const Case& c : cases) {
        const auto [ours, sdls] =
            oursAndSdls(*r_, {*underTex, sdlUnder, *overTex, sdlOver}, c.tint, c.x, c.y);
        EXPECT_EQ(ours, sdls) << "tint alpha " << int(c.tint.a) << " at " << c.x << "," << c.y;
    }
    SDL_DestroyTexture(sdlUnder);
    SDL_DestroyTexture(sdlOver);
}

namespace {

// Random pixels whose rows outside [top, bottom) have alpha 0 but colour left in, so a draw that
// let them through would show.
std::string bandedPicture(const std::string& dir, const char* name, int w, int h, int top,
                          int bottom, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    std::srand(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        const bool shown = y >= top && y < bottom;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = uint32_t(std::rand() & 0xFFFF) | uint32_t(std::rand() & 0xFFFF)
                                                                    << 16;
            row[x] = shown ? p | 0x01000000u : p & 0x00FFFFFFu;  // ABGR8888: alpha on top
        }
    }
    const std::string path = dir + "/" + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

}  // namespace

// A picture with fully transparent rows above and below its band is copied without them where it
// is drawn at its own size: the frame must be exactly what SDL draws for the whole picture, with
// a tint or without, at whole and fractional rows, partly off the frame, and for a picture that
// shows nothing at all.
TEST_F(SdlRendererTest, ClearRowsOfAPictureAreLeftOutWithoutChangingAPixel) {
    const std::string under = noisePicture(dir_, "under.png", kSize, kSize, false, 3);
    auto underTex = r_->loadTexture(under);
    SDL_Texture* sdlUnder = sdlTexture(r_->renderer(), under);
    ASSERT_NE(underTex, nullptr);
    ASSERT_NE(sdlUnder, nullptr);
    struct Case {
        int top, bottom;  // the shown rows of a 40 x 30 picture
        Color4 tint;
        float x, y;  // bottom-left corner, design points (y up)
    };
    const Case cases[] = {
        {9, 17, {255, 255, 255, 255}, 10, 12},  {9, 17, {255, 255, 255, 128}, 10, 12},
        {0, 5, {200, 40, 90, 255}, 3, 40},      {25, 30, {255, 255, 255, 77}, -6, -4},
        {9, 17, {255, 255, 255, 200}, 8, 7.5f}, {12, 12, {255, 255, 255, 255}, 5, 5},
        {12, 12, {255, 255, 255, 90}, 5, 5},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "band" + std::to_string(n++) + ".png";
        const std::string over = bandedPicture(dir_, name.c_str(), 40, 30, c.top, c.bottom, 5);
        auto overTex = r_->loadTexture(over);
        SDL_Texture* sdlOver = sdlTexture(r_->renderer(), over);
        ASSERT_NE(overTex, nullptr);
        ASSERT_NE(sdlOver, nullptr);
        const auto [ours, sdls] =
            oursAndSdls(*r_, {*underTex, sdlUnder, *overTex, sdlOver}, c.tint, c.x, c.y);
        EXPECT_EQ(ours, sdls) << "rows " << c.top << "-" << c.bottom << " alpha " << int(c.tint.a)
                              << " at " << c.x << "," << c.y;
        SDL_DestroyTexture(sdlOver);
    }
    SDL_DestroyTexture(sdlUnder);
}

// A window whose frames are kept redraws only the pixels of the calls that changed: every frame
// must be exactly the one the offscreen renderer draws whole. The frames fade a picture with
// clear rows, move, turn, tint, add and remove a picture in the middle of the calls, change
// nothing, draw a rectangle over everything, and fade a picture that shows only a few dots.
TEST_F(SdlRendererTest, KeptWindowFramesAreTheWholeFramesPixelForPixel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Kept for the whole process, as the other window test's.
    static eng::sdl::SdlRenderer* w =
        eng::sdl::SdlRenderer::createWindow("tidemew kept", kSize, kSize).release();
    if (w == nullptr) GTEST_SKIP() << "no video driver available: " << SDL_GetError();
    const std::string under = noisePicture(dir_, "under.png", kSize, kSize, false, 21);
    const std::string band = bandedPicture(dir_, "band.png", kSize, kSize, 20, 34, 22);
    const std::string sprite = noisePicture(dir_, "sprite.png", 12, 10, true, 23);
    // Clear but for a few dots in two of its four blocks, with colour left in the clear pixels.
    const std::string stars = [&] {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < kSize; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kSize; ++x) {
                const bool dot = (x >= 3 && x < 6 && y >= 30 && y < 33) ||
                                 (x >= 50 && x < 53 && y >= 40 && y < 44);
                row[x] = dot ? 0xC0FFE0A0u : 0x0040C0FFu;
            }
        }
        const std::string path = dir_ + "/stars.png";
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }();
    struct Call {
        int picture;  // 0 a rectangle, 1 the backdrop, 2 the banded overlay, 3 the sprite, 4 the
                      // dots
        Affine at;
        float w, h;
        Color4 colour;
    };
    const Color4 plain;
    const Call back{1, placed(0, 0), kSize, kSize, plain};
    auto overlay = [&](uint8_t a) {
        return Call{2, placed(0, 0), kSize, kSize, {255, 255, 255, a}};
    };
    auto spriteAt = [&](float x, float y) { return Call{3, placed(x, y), 12, 10, plain}; };
    const std::vector<std::vector<Call>> frames = {
        {back, overlay(255), spriteAt(5, 5)},
        {back, overlay(200), spriteAt(5, 5)},
        {back, overlay(120), spriteAt(40, 8)},
        {back, overlay(60), spriteAt(40.5f, 30.25f)},
        {back, overlay(60), spriteAt(40.5f, 30.25f)},
        {back, overlay(0), spriteAt(40.5f, 30.25f)},
        {back, overlay(0), {3, turnedClockwise(20, 20), 12, 10, plain}, spriteAt(40.5f, 30.25f)},
        {back, overlay(90), {3, turnedClockwise(20, 20), 12, 10, {200, 40, 90, 128}}},
        {back, overlay(90)},
        {back, overlay(90), {0, placed(8, 50), 30, 6, {0, 120, 255, 100}}},
        {back, {0, placed(0, 0), kSize, kSize, {0, 0, 0, 140}}, overlay(90)},
        {back, spriteAt(-4, 58), overlay(255)},
        {back, {4, placed(0, 0), kSize, kSize, plain}, spriteAt(28, 28)},
        {back, {4, placed(0, 0), kSize, kSize, {255, 255, 255, 100}}, spriteAt(28, 28)},
        {back, {4, placed(0, 0), kSize, kSize, {255, 255, 255, 30}}, spriteAt(29, 27)},
        {back, {4, placed(0, 0), kSize, kSize, {255, 255, 255, 30}}},
    };
    struct Side {
        eng::sdl::SdlRenderer& r;
        std::shared_ptr<eng::Texture> pictures[5];
    };
    Side sides[2] = {{*w, {}}, {*r_, {}}};
    for (Side& side : sides) {
        side.pictures[1] = side.r.loadTexture(under);
        side.pictures[2] = side.r.loadTexture(band);
        side.pictures[3] = side.r.loadTexture(sprite);
        side.pictures[4] = side.r.loadTexture(stars);
        for (int i = 1; i < 5; ++i) ASSERT_NE(side.pictures[i], nullptr);
    }
    auto draw = [](Side& side, const std::vector<Call>& calls) {
        side.r.beginFrame();
        for (const Call& c : calls) {
            if (c.picture == 0)
                side.r.drawRect(c.at, c.w, c.h, c.colour);
            else
                side.r.drawTexture(*side.pictures[c.picture], c.at, c.w, c.h, c.colour);
        }
        side.r.endFrame();
        std::vector<uint32_t> px = side.r.readPixels();
        for (uint32_t& p : px) p &= 0xFFFFFFu;
        return px;
    };
    // The first round learns that the window keeps its frames; the second redraws in part.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::vector<uint32_t> kept = draw(sides[0], frames[i]);
            const std::vector<uint32_t> whole = draw(sides[1], frames[i]);
            ASSERT_EQ(kept.size(), whole.size());
            EXPECT_EQ(kept, whole) << "round " << round << ", frame " << i;
        }
        if (round == 0) {
            ASSERT_TRUE(w->keepsFrames());
        }
    }
}
