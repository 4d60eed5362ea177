#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/sdl/PngReader.h"

namespace fs = std::filesystem;
using eng::sdl::DecodedPicture;
using eng::sdl::PngReader;
using eng::sdl::ShownRows;

namespace {

// SDL_image's pixels in the format the reader gives (converted into zeroed memory, as an
// upload into a fresh texture would be).
std::vector<uint32_t> sdlPixels(SDL_Surface* s, Uint32 format) {
    std::vector<uint32_t> out(size_t(s->w) * size_t(s->h), 0);
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format, out.data(),
                      s->w * 4);
    return out;
}

std::vector<uint32_t> ownPixels(SDL_Surface* s) {
    std::vector<uint32_t> out(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[size_t(y) * size_t(s->w)],
                    static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    return out;
}

// The rows holding a pixel that is not fully transparent, as SDL_image decodes the file: all
// rows of an opaque picture, none (0, 0) of one that shows nothing; and the blocks holding one,
// for a picture with transparency.
ShownRows shownRowsOf(SDL_Surface* s) {
    const uint32_t h = uint32_t(s->h);
    if (s->format->Amask == 0) return {0, h, nullptr};
    const std::vector<uint32_t> px = sdlPixels(s, SDL_PIXELFORMAT_ARGB8888);
    ShownRows rows{0, 0, nullptr};
    constexpr uint32_t kBlock = ShownRows::kShownBlock;
    std::vector<uint64_t> blocks((h + kBlock - 1) / kBlock, 0);
    bool any = false, opaque = true;
    for (uint32_t y = 0; y < h; ++y) {
        bool shown = false;
        for (uint32_t x = 0; x < uint32_t(s->w); ++x) {
            const uint32_t alpha = px[y * uint32_t(s->w) + x] >> 24;
            opaque = opaque && alpha == 255;
            if (alpha == 0) continue;
            shown = true;
            if (x / kBlock < 64) blocks[y / kBlock] |= uint64_t(1) << (x / kBlock);
        }
        if (!shown) continue;
        if (!any) rows.top = y;
        any = true;
        rows.bottom = y + 1;
    }
    if (!opaque && uint32_t(s->w) <= 64 * kBlock)
        rows.blocks = std::make_shared<const std::vector<uint64_t>>(std::move(blocks));
    return rows;
}

// The same blocks known, or both unknown.
bool sameBlocks(const ShownRows& a, const ShownRows& b) {
    if (a.blocks == nullptr || b.blocks == nullptr) return a.blocks == b.blocks;
    return *a.blocks == *b.blocks;
}

bool everyAlphaFull(SDL_Surface* s) {
    if (s->format->Amask == 0) return true;
    for (uint32_t p : sdlPixels(s, SDL_PIXELFORMAT_ARGB8888))
        if ((p >> 24) != 255) return false;
    return true;
}

std::vector<char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write(const fs::path& p, const std::vector<char>& bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

class PngReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-png-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

// Every picture of the pack, RGB and RGBA, with every row filter the encoder chose: the same
// pixels as SDL_image gives, in the texture format the renderer would have converted them to.
TEST_F(PngReaderTest, PackPicturesDecodeExactlyAsSdlImageDecodesThem) {
    int rgb = 0, rgba = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TIDEMEW_TEST_RESOURCES) / "iphone")) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        DecodedPicture own = PngReader::decodeOwn(path);
        SDL_Surface* sdl = IMG_Load(path.c_str());
        ASSERT_NE(own.surface, nullptr) << path;
        ASSERT_NE(sdl, nullptr) << path;
        const bool alpha = sdl->format->Amask != 0;
        (alpha ? rgba : rgb) += 1;
        const Uint32 want = alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB888;
        EXPECT_EQ(own.surface->format->format, want) << path;
        EXPECT_EQ(ownPixels(own.surface), sdlPixels(sdl, want)) << path;
        EXPECT_EQ(own.opaque, everyAlphaFull(sdl)) << path;
        const ShownRows band = shownRowsOf(sdl);
        EXPECT_EQ(own.rows.top, band.top) << path;
        EXPECT_EQ(own.rows.bottom, band.bottom) << path;
        EXPECT_TRUE(sameBlocks(own.rows, band)) << path;
        // Straight into a texture's memory, whose rows may be wider than the picture's.
        const int w = own.surface->w, h = own.surface->h, pitch = w * 4 + 12;
        std::vector<uint8_t> into(size_t(pitch) * size_t(h), 0xAB);
        bool opaque = !own.opaque;
        ShownRows intoRows{7, 7, nullptr};
        ASSERT_TRUE(PngReader::decodeInto(path, into.data(), pitch, w, h, opaque, &intoRows))
            << path;
        EXPECT_EQ(intoRows.top, band.top) << path;
        EXPECT_EQ(intoRows.bottom, band.bottom) << path;
        EXPECT_TRUE(sameBlocks(intoRows, band)) << path;
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(into.data(), w, h, 32, pitch, want);
        EXPECT_EQ(ownPixels(view), ownPixels(own.surface)) << path;
        EXPECT_EQ(opaque, own.opaque) << path;
        SDL_FreeSurface(view);
        EXPECT_FALSE(PngReader::decodeInto(path, into.data(), pitch, w + 1, h, opaque)) << path;
        SDL_FreeSurface(own.surface);
        SDL_FreeSurface(sdl);
    }
    EXPECT_GT(rgb, 0);
    EXPECT_GT(rgba, 0);
}

// A paletted file is not one the reader takes: the platform's decoder gives it, in colour,
// never marked opaque.
TEST_F(PngReaderTest, OtherKindsOfFileGoToThePlatformDecoder) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color red{255, 0, 0, 255};
    SDL_SetPaletteColors(s->format->palette, &red, 0, 1);
    const std::string path = (dir_ / "paletted.png").string();
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(PngReader::decodeOwn(path).surface, nullptr);
    DecodedPicture got = PngReader::decode(path);
    ASSERT_NE(got.surface, nullptr);
    EXPECT_FALSE(got.opaque);
    EXPECT_EQ(got.surface->w, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*static_cast<const Uint32*>(got.surface->pixels), got.surface->format, &r, &g, &b,
                &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{255, 0, 0, 255}));
    SDL_FreeSurface(got.surface);
}

// Damaged copies of a pack picture give no surface and never read past the file.
TEST_F(PngReaderTest, DamagedFilesGiveNoPicture) {
    const std::vector<char> good =
        bytesOf(fs::path(TIDEMEW_TEST_RESOURCES) / "iphone" / "index_bg_hiru_1.png");
    ASSERT_GT(good.size(), 200u);
    struct Case {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<Case> cases = {{"truncated", {good.begin(), good.begin() + long(good.size() / 2)}},
                               {"no signature", {good.begin() + 8, good.end()}},
                               {"empty", {}}};
    std::vector<char> inflate = good;
    for (size_t i = 60; i < 90; ++i) inflate[i] = char(inflate[i] ^ 0x5A);  // inside the first IDAT
    cases.push_back({"damaged data", inflate});
    std::vector<char> length = good;
    length[33] = char(0x7F);  // the first chunk after the header claims 2 GB
    cases.push_back({"chunk past the end", length});
    for (const Case& c : cases) {
        const fs::path p = dir_ / "damaged.png";
        write(p, c.bytes);
        DecodedPicture got = PngReader::decodeOwn(p.string());
        EXPECT_EQ(got.surface, nullptr) << c.name;
        EXPECT_FALSE(got.opaque) << c.name;
        SDL_FreeSurface(got.surface);
    }
}
