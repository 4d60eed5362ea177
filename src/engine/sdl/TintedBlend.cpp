/*
 * Blends 32-bit pixels onto an ARGB8888 surface on the CPU, multiplying colour and opacity by a
 * tint. takes() has to accept the format and target first, because blend() does not check them
 * again. blend() clips the picture, then hands each visible row to blendRow(), which works on four
 * pixels at a time with SSE2 and one at a time otherwise. Both paths round at the same steps, so
 * they give equal results.
 */
#include "engine/sdl/TintedBlend.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

namespace {

// Exact x / 255 for 0 <= x <= 65535.
uint32_t div255(uint32_t x) {
    // The product stays below 2^32 even for x = 65535, so 32 bits are enough.
    return (x * 0x8081u) >> 23;
}

// ABGR8888 (bytes R G B A) turned into the target's byte order B G R A.
uint32_t swapRedBlue(uint32_t p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// Rounds down after each multiplication. With source 200, tint 255, combined alpha 128 and target
// 100, the channel becomes 100 + 49 = 149. The source part is at most a and the target part at
// most 255 - a, so a sum never carries into the next channel.
uint32_t blendPixel(uint32_t s, uint32_t d, SDL_Color t) {
    const uint32_t a = div255((s >> 24) * t.a);
    const uint32_t sc[3] = {s & 0xFF, (s >> 8) & 0xFF, (s >> 16) & 0xFF};  // b g r
    const uint32_t tc[3] = {t.b, t.g, t.r};
    uint32_t out = (a + div255((255 - a) * (d >> 24))) << 24;
    for (int c = 0; c < 3; ++c) {
        const uint32_t src = div255(div255(sc[c] * tc[c]) * a);
        const uint32_t dst = (d >> (8 * c)) & 0xFF;
        out |= (src + div255((255 - a) * dst)) << (8 * c);
    }
    return out;
}

#if defined(__SSE2__)
// The high half of the product is already a shift by 16; 7 more make the 23 of the scalar version.
__m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// Two pixels in 16-bit lanes (b g r a b g r a).
__m128i blendTwo(__m128i s, __m128i d, __m128i tint, __m128i alphaLanes) {
    s = div255(_mm_mullo_epi16(s, tint));
    // Copies each pixel's alpha, already tinted, into all four of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // Colour lanes are multiplied by alpha, but the alpha lane by 255, so that dividing by 255
    // leaves it unchanged instead of squaring it.
    const __m128i premul = _mm_or_si128(_mm_andnot_si128(alphaLanes, a),
                                        _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    s = div255(_mm_mullo_epi16(s, premul));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(s, div255(_mm_mullo_epi16(rest, d)));
}

void blendRowFast(const uint32_t* src, uint32_t* dst, int n, bool swap, SDL_Color t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i rb = _mm_set1_epi32(int(0x00FF00FF)), ga = _mm_set1_epi32(int(0xFF00FF00u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (swap) {
            const __m128i redBlue = _mm_and_si128(s, rb);
            s = _mm_or_si128(_mm_and_si128(s, ga), _mm_or_si128(_mm_srli_epi32(redBlue, 16),
                                                                _mm_slli_epi32(redBlue, 16)));
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo =
            blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, alphaLanes);
        const __m128i hi =
            blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, alphaLanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    // The last 0 to 3 pixels go one by one, so nothing past the end of the row is read or written.
    for (; i < n; ++i) dst[i] = blendPixel(swap ? swapRedBlue(src[i]) : src[i], dst[i], t);
}
#endif

void blendRow(const uint32_t* src, uint32_t* dst, int n, bool swap, SDL_Color t) {
#if defined(__SSE2__)
    blendRowFast(src, dst, n, swap, t);
#else
    for (int i = 0; i < n; ++i) dst[i] = blendPixel(swap ? swapRedBlue(src[i]) : src[i], dst[i], t);
#endif
}

}  // namespace

// Targets that need locking are refused because blend() writes to their pixels directly.
bool TintedBlend::takes(Uint32 format, const SDL_Surface* target) {
    const bool source = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888;
    return source && target != nullptr && target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           !SDL_MUSTLOCK(target);
}

void TintedBlend::blend(const void* pixels, int pitch, Uint32 format, int w, int h,
                        SDL_Surface* target, SDL_Point at, SDL_Rect clip, SDL_Color tint) {
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect area{at.x, at.y, w, h};
    // Nothing is drawn when the clip misses the target or the picture misses the clip.
    if (!SDL_IntersectRect(&clip, &bounds, &clip) || !SDL_IntersectRect(&area, &clip, &area))
        return;
    const bool swap = format == SDL_PIXELFORMAT_ABGR8888;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Skips the clipped part of the source: a picture at x = -10 with the clip starting at 0
        // is read from its pixel 10.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            size_t(y - at.y) * size_t(pitch)) +
                          (area.x - at.x);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                size_t(y) * size_t(target->pitch)) +
                    area.x;
        blendRow(src, dst, area.w, swap, tint);
    }
}

}  // namespace eng::sdl
