#include "engine/sdl/PngReader.h"

#if !defined(TIDEMEW_HAVE_LIBPNG)
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(TIDEMEW_HAVE_LIBDEFLATE)
#include <libdeflate.h>
#endif
#if defined(TIDEMEW_HAVE_LIBPNG)
#include <png.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

#if defined(TIDEMEW_HAVE_LIBDEFLATE)
namespace {

uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = size > 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) bytes.resize(size_t(size));
    ok = ok && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    return ok;
}

// Chunks that change no pixel SDL_image gives; any other one sends the file to SDL_image.
bool isHarmless(const uint8_t* type) {
    static const char* const kinds[] = {"bKGD", "pHYs", "tEXt", "zTXt", "iTXt", "tIME"};
    for (const char* k : kinds) {
        if (std::memcmp(type, k, 4) == 0) return true;
    }
    return false;
}

struct Layout {
    uint32_t width = 0, height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> compressed;
};

bool takeHeader(const uint8_t* d, uint32_t len, Layout& out) {
    if (len != 13) return false;
    out.width = be32(d);
    out.height = be32(d + 4);
    const bool plain = d[8] == 8 && d[10] == 0 && d[11] == 0 && d[12] == 0;
    out.channels = !plain ? 0 : d[9] == 2 ? 3 : d[9] == 6 ? 4 : 0;
    return out.channels != 0 && out.width > 0 && out.height > 0 && out.width < (1u << 15) &&
           out.height < (1u << 15);
}

// Walks the chunks; false for a file this reader does not take.
bool readLayout(const std::vector<uint8_t>& bytes, Layout& out) {
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return false;
    size_t at = 8;
    bool header = false;
    while (at + 12 <= bytes.size()) {
        const uint32_t len = be32(&bytes[at]);
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = &bytes[at + 8];
        if (len > bytes.size() - at - 12) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return header && !out.compressed.empty();
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || !takeHeader(data, len, out)) return false;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!header) return false;
            out.compressed.insert(out.compressed.end(), data, data + len);
        } else if (!isHarmless(type)) {
            return false;
        }
        at += 12 + size_t(len);
    }
    return false;
}

#if defined(__SSE2__)
// A pixel's bytes in the low lanes of a word; fixed sizes, so that no call is made per pixel.
template <int Bpp>
uint32_t loadBytes(const uint8_t* p) {
    if constexpr (Bpp == 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    } else {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
}

template <int Bpp>
void storeBytes(uint8_t* p, uint32_t v) {
    if constexpr (Bpp == 4) {
        std::memcpy(p, &v, 4);
    } else {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
}

__m128i widen(uint32_t v) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

__m128i absolute(__m128i x) {
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

// The Paeth predictor a whole pixel at a time, in 16-bit lanes: |p - a| = |b - c|,
// |p - b| = |a - c|, |p - c| = |a + b - 2c|; a on ties, then b.
template <int Bpp>
void unpaethPixels(uint8_t* row, const uint8_t* prior, size_t n) {
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (size_t i = 0; i < n; i += Bpp) {
        const __m128i b = widen(loadBytes<Bpp>(prior + i));
        const __m128i pa = absolute(_mm_sub_epi16(b, c));
        const __m128i pb = absolute(_mm_sub_epi16(a, c));
        const __m128i pc = absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
        // a unless |p - b| is smaller, then c if |p - c| is smaller still.
        const __m128i useB = _mm_cmpgt_epi16(pa, pb);
        const __m128i ab = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, a));
        const __m128i useC = _mm_cmpgt_epi16(_mm_min_epi16(pa, pb), pc);
        const __m128i guess = _mm_or_si128(_mm_and_si128(useC, c), _mm_andnot_si128(useC, ab));
        const __m128i x = _mm_add_epi8(_mm_packus_epi16(guess, guess),
                                       _mm_cvtsi32_si128(int(loadBytes<Bpp>(row + i))));
        storeBytes<Bpp>(row + i, uint32_t(_mm_cvtsi128_si32(x)));
        a = _mm_unpacklo_epi8(x, _mm_setzero_si128());
        c = b;
    }
}

void unpaeth(uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    if (bpp == 4)
        unpaethPixels<4>(row, prior, n);
    else
        unpaethPixels<3>(row, prior, n);
}
#else
uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

void unpaeth(uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    for (int i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + prior[i]);
    for (size_t i = size_t(bpp); i < n; ++i)
        row[i] = uint8_t(row[i] + paeth(row[i - bpp], prior[i], prior[i - bpp]));
}
#endif

// Undoes one row's filter in place; `prior` is the row above, unfiltered (zeros for the first).
bool unfilter(int filter, uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = size_t(bpp); i < n; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
            return true;
        case 3:
            for (int i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
            for (size_t i = size_t(bpp); i < n; ++i)
                row[i] = uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
            return true;
        case 4:
            unpaeth(row, prior, n, bpp);
            return true;
        default:
            return false;
    }
}

// RGB bytes to RGB888 words (the unused top byte zero, as in a fresh texture).
void storeRgb(const uint8_t* rgb, uint32_t* out, uint32_t width) {
    for (uint32_t x = 0; x < width; ++x, rgb += 3)
        out[x] = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

// Every alpha of a row ANDed and ORed: 255 when the row is opaque, 0 when it shows nothing; and
// the blocks of the row (the first 64) with an alpha that is not 0.
struct RowAlpha {
    uint8_t all = 255, any = 0;
    uint64_t blocks = 0;
};

RowAlpha rowAlpha(const uint8_t* rgba, uint32_t width) {
    constexpr uint32_t kBlock = ShownRows::kShownBlock;
    RowAlpha a;
    for (uint32_t x0 = 0, block = 0; x0 < width; x0 += kBlock, ++block) {
        const uint32_t end = std::min(width, x0 + kBlock);
        uint8_t any = 0;
        for (uint32_t x = x0; x < end; ++x) {
            a.all &= rgba[4 * x + 3];
            any |= rgba[4 * x + 3];
        }
        a.any |= any;
        if (any != 0 && block < 64) a.blocks |= uint64_t(1) << block;
    }
    return a;
}

// A surface whose pixels are freed with it, as SDL's own are: `size` bytes, at least its rows.
SDL_Surface* surfaceOver(const Layout& l, size_t size) {
    void* mem = SDL_SIMDAlloc(size);
    if (mem == nullptr) return nullptr;
    const Uint32 format = l.channels == 4 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(mem, int(l.width), int(l.height), 32,
                                                        int(l.width) * 4, format);
    if (s == nullptr) {
        SDL_SIMDFree(mem);
        return nullptr;
    }
    s->flags = (s->flags & ~Uint32(SDL_PREALLOC)) | SDL_SIMD_ALIGNED;
    return s;
}

// Deflate expands at most 1032 times: a header asking for more than its data can hold is a
// damaged file, refused before a picture's worth of memory (up to 4 GB) is asked for.
bool fitsItsData(const Layout& l, size_t rawSize) {
    constexpr size_t kMostExpansion = 1032;
    return rawSize / kMostExpansion <= l.compressed.size();
}

size_t rawSizeOf(const Layout& l) {
    return (size_t(l.width) * size_t(l.channels) + 1) * l.height;
}

bool inflateInto(const Layout& l, uint8_t* raw, size_t rawSize) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    const libdeflate_result rc =
        d == nullptr ? LIBDEFLATE_BAD_DATA
                     : libdeflate_zlib_decompress(d, l.compressed.data(), l.compressed.size(), raw,
                                                  rawSize, nullptr);
    if (d != nullptr) libdeflate_free_decompressor(d);
    return rc == LIBDEFLATE_SUCCESS;
}

// Unfilters the inflated rows from the top, each row written out at `pixels` + y * `pitch`.
// The raw rows may lie in the tail of the same memory: an output row never reaches a row still
// to be read, nor (RGB) the unfiltered row above it (RGBA rows take the row above from the
// output). The first row's "row above" is zeros.
bool unfilterRows(const Layout& l, uint8_t* raw, uint8_t* pixels, size_t pitch, bool& opaque,
                  ShownRows& rows) {
    const size_t stride = size_t(l.width) * size_t(l.channels);
    std::vector<uint8_t> zeros(stride, 0);
    const uint8_t* prior = zeros.data();
    opaque = true;
    rows = {0, l.height, nullptr};
    bool anyShown = l.channels != 4;
    constexpr uint32_t kBlock = ShownRows::kShownBlock;
    std::vector<uint64_t> blocks;
    if (l.channels == 4 && l.width <= 64 * kBlock)
        blocks.assign((l.height + kBlock - 1) / kBlock, 0);
    for (uint32_t y = 0; y < l.height; ++y) {
        uint8_t* row = raw + size_t(y) * (stride + 1);
        if (!unfilter(row[0], row + 1, prior, stride, l.channels)) return false;
        uint8_t* out = pixels + size_t(y) * pitch;
        if (l.channels == 4) {
            std::memmove(out, row + 1, stride);
            const RowAlpha a = rowAlpha(out, l.width);
            opaque = opaque && a.all == 255;
            if (!blocks.empty()) blocks[y / kBlock] |= a.blocks;
            if (a.any != 0) {
                if (!anyShown) rows.top = y;
                anyShown = true;
                rows.bottom = y + 1;
            }
            prior = out;
        } else {
            storeRgb(row + 1, reinterpret_cast<uint32_t*>(out), l.width);
            prior = row + 1;
        }
    }
    if (!anyShown) rows = {0, 0, nullptr};
    if (!opaque && !blocks.empty())
        rows.blocks = std::make_shared<const std::vector<uint64_t>>(std::move(blocks));
    return true;
}

// The file's rows are inflated into the tail of the picture's own memory and unfiltered from the
// top, each row written out at the head: the memory is touched once, not in a second buffer.
SDL_Surface* inflateRows(const Layout& l, bool& opaque, ShownRows& rows) {
    const size_t pitch = size_t(l.width) * 4;
    const size_t rawSize = rawSizeOf(l);
    if (!fitsItsData(l, rawSize)) return nullptr;
    const size_t size = std::max(pitch * (size_t(l.height) + 1), rawSize);
    SDL_Surface* s = surfaceOver(l, size);
    if (s == nullptr) return nullptr;
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    uint8_t* raw = pixels + (size - rawSize);
    if (!inflateInto(l, raw, rawSize) || !unfilterRows(l, raw, pixels, pitch, opaque, rows)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace

DecodedPicture PngReader::decodeOwn(const std::string& path) {
    std::vector<uint8_t> bytes;
    Layout layout;
    if (!readFile(path, bytes) || !readLayout(bytes, layout)) return {};
    DecodedPicture out;
    out.surface = inflateRows(layout, out.opaque, out.rows);
    if (out.surface == nullptr) {
        out.opaque = false;
        out.rows = {};
    }
    return out;
}

// The inflated rows need a buffer of their own here: the caller's memory holds only the pixels.
bool PngReader::decodeInto(const std::string& path, void* pixels, int pitch, int width, int height,
                           bool& opaque, ShownRows* rows) {
    std::vector<uint8_t> bytes;
    Layout layout;
    if (pixels == nullptr || !readFile(path, bytes) || !readLayout(bytes, layout) ||
        layout.width != uint32_t(width) || layout.height != uint32_t(height) || pitch < width * 4)
        return false;
    const size_t rawSize = rawSizeOf(layout);
    if (!fitsItsData(layout, rawSize)) return false;
    auto* raw = static_cast<uint8_t*>(SDL_malloc(rawSize));
    ShownRows shown;
    const bool ok =
        raw != nullptr && inflateInto(layout, raw, rawSize) &&
        unfilterRows(layout, raw, static_cast<uint8_t*>(pixels), size_t(pitch), opaque, shown);
    SDL_free(raw);
    if (rows != nullptr) *rows = ok ? shown : ShownRows{};
    return ok;
}
#else
DecodedPicture PngReader::decodeOwn(const std::string&) {
    return {};
}
bool PngReader::decodeInto(const std::string&, void*, int, int, int, bool&, ShownRows*) {
    return false;
}
#endif

Uint32 PngReader::uploadFormat(const std::string& path) {
    uint8_t head[26] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return SDL_PIXELFORMAT_UNKNOWN;
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    if (!read || std::memcmp(head + 12, "IHDR", 4) != 0 || head[24] != 8)
        return SDL_PIXELFORMAT_UNKNOWN;
    if (head[25] == 6) return SDL_PIXELFORMAT_ABGR8888;
    return head[25] == 2 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_UNKNOWN;
}

#if defined(TIDEMEW_HAVE_LIBPNG)
// Any other PNG file (palette, grey, 16 bits, interlaced, transparency chunk) through libpng,
// as RGBA.
SDL_Surface* PngReader::decodeOther(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32,
                                                    SDL_PIXELFORMAT_ABGR8888);
    if (s == nullptr) {
        png_image_free(&image);
        return nullptr;
    }
    if (png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr) != 0) return s;
    png_image_free(&image);
    SDL_FreeSurface(s);
    return nullptr;
}
#else
SDL_Surface* PngReader::decodeOther(const std::string& path) {
    return IMG_Load(path.c_str());
}
#endif

DecodedPicture PngReader::decode(const std::string& path) {
    DecodedPicture own = decodeOwn(path);
    if (own.surface != nullptr) return own;
    DecodedPicture other;
    other.surface = decodeOther(path);
    return other;
}

}  // namespace eng::sdl
