/*
 * Works out which part of a decoded MP3 is the real sound, without the silence that encoder and
 * decoder add. readMp3GaplessTag takes the frame count, delay and padding from the Info or Xing
 * tag in the first frame, and gaplessSpan compares the decoded length with that tag to tell how
 * the decoder treated it. With no matching case the whole decoded range is kept.
 */
#include "engine/Mp3Gapless.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Every MP3 decoder's output lags its input by this many samples (the synthesis filter bank); the
// tag's delay counts only the encoder's own.
constexpr int kDecoderDelay = 529;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

}  // namespace

long long Mp3GaplessTag::playedSamples() const {
    return frames * samplesPerFrame - delay - padding;
}

std::optional<Mp3GaplessTag> readMp3GaplessTag(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
        // The ID3 size holds 7 bits per byte and excludes its 10-byte header: bytes 0, 0, 2, 1
        // mean 257, so the audio starts at 267.
        at = 10 + ((std::size_t(data[6] & 0x7F) << 21) | (std::size_t(data[7] & 0x7F) << 14) |
                   (std::size_t(data[8] & 0x7F) << 7) | std::size_t(data[9] & 0x7F));
    }
    if (at + 4 > size || data[at] != 0xFF || (data[at + 1] & 0xE0) != 0xE0) return std::nullopt;
    const std::uint8_t* h = data + at;
    const int version = (h[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (h[1] >> 1) & 3;    // 1: layer III
    const int rateIndex = (h[2] >> 2) & 3;
    // Rejecting rate index 3 also keeps the kRates lookup in range.
    if (version == 1 || layer != 1 || rateIndex == 3) return std::nullopt;
    static const int kRates[3] = {44100, 48000, 32000};
    const bool mono = ((h[3] >> 6) & 3) == 3;
    const bool mpeg1 = version == 3;
    // The tag sits right after the side information, whose size depends on version and channels: 4
    // + 32 = 36 bytes into an MPEG-1 stereo frame.
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    std::size_t p = at + 4 + sideInfo;
    if (p + 8 > size ||
        (std::memcmp(data + p, "Info", 4) != 0 && std::memcmp(data + p, "Xing", 4) != 0))
        return std::nullopt;
    const std::uint32_t flags = be32(data + p + 4);
    p += 8;
    if ((flags & 1) == 0) return std::nullopt;
    Mp3GaplessTag tag;
    tag.frames = be32(data + p);
    p += 4;
    if (flags & 2) p += 4;
    if (flags & 4) p += 100;
    if (flags & 8) p += 4;
    // The encoder's extension: a 9-byte version string, then the delay and padding (12 bits each).
    if (p + 24 > size) return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (data[p + i] < 0x20 || data[p + i] > 0x7E) return std::nullopt;
    const std::uint8_t* d = data + p + 21;
    // Two 12-bit values share three bytes: 0x24, 0x03, 0xE8 give a delay of 0x240 = 576 and a
    // padding of 0x3E8 = 1000.
    tag.delay = (d[0] << 4) | (d[1] >> 4);
    tag.padding = ((d[1] & 0x0F) << 8) | d[2];
    tag.samplesPerFrame = mpeg1 ? 1152 : 576;
    tag.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (tag.frames <= 0 || tag.playedSamples() <= 0) return std::nullopt;
    return tag;
}

SampleSpan gaplessSpan(const Mp3GaplessTag& tag, std::size_t decoded, int outputRate) {
    const double ratio = tag.rate > 0 && outputRate > 0 ? double(outputRate) / tag.rate : 1.0;
    const long long played = tag.playedSamples();
    const long long kept = played + tag.delay + tag.padding;
    struct Reading {
        long long length;
        long long start;
    };
    const Reading readings[3] = {
        {played, 0},  // the tag honoured
        {kept + tag.samplesPerFrame,
         tag.samplesPerFrame + tag.delay + kDecoderDelay},  // tag frame as silence
        {kept, tag.delay + kDecoderDelay},                  // tag frame skipped
    };
    // Half a frame, because the last two readings differ by exactly one. For 100 frames of 1152,
    // delay 576, padding 1000 and equal rates, 115200 decoded samples match only the third
    // reading: start 576 + 529 = 1105, length 113624.
    const double tolerance = tag.samplesPerFrame * ratio / 2;
    for (const Reading& r : readings) {
        if (std::fabs(double(decoded) - r.length * ratio) > tolerance) continue;
        SampleSpan span;
        span.start = std::size_t(std::llround(r.start * ratio));
        span.length = std::size_t(std::llround(played * ratio));
        // Rounding or a short decode can push the span past the end, so start is clamped first and
        // the length then fits what remains.
        if (span.start > decoded) span.start = decoded;
        if (span.length > decoded - span.start) span.length = decoded - span.start;
        return span;
    }
    return {0, decoded};
}

}  // namespace eng
