#include <gtest/gtest.h>

#include <vector>

#include "engine/Mp3Gapless.h"

namespace {

// The first frame as lame writes it for a stereo 44.1 kHz stream: a frame header, 32 bytes of side
// information, the "Info" tag with the frame count and the encoder's delay and padding.
std::vector<std::uint8_t> tagFrame(std::uint32_t frames, int delay, int padding, bool id3 = false) {
    std::vector<std::uint8_t> b;
    if (id3) b = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
    const std::uint8_t header[4] = {0xFF, 0xFB, 0xA0,
                                    0x00};  // MPEG-1 layer III, 160 kbit/s, 44.1 kHz
    b.insert(b.end(), header, header + 4);
    b.insert(b.end(), 32, 0);
    const char* info = "Info";
    b.insert(b.end(), info, info + 4);
    b.insert(b.end(), {0, 0, 0, 0x0F});  // frames, bytes, table of contents, quality
    b.insert(b.end(), {std::uint8_t(frames >> 24), std::uint8_t(frames >> 16),
                       std::uint8_t(frames >> 8), std::uint8_t(frames)});
    b.insert(b.end(), 4 + 100 + 4, 0);
    const char* version = "LAME3.100";
    b.insert(b.end(), version, version + 9);
    b.insert(b.end(), 12, 0);
    b.push_back(std::uint8_t(delay >> 4));
    b.push_back(std::uint8_t(((delay & 0xF) << 4) | (padding >> 8)));
    b.push_back(std::uint8_t(padding & 0xFF));
    b.insert(b.end(), 12, 0);
    return b;
}

TEST(Mp3GaplessTest, ReadsTheTagBehindAnId3Header) {
    for (bool id3 : {false, true}) {
        auto bytes = tagFrame(1919, 2880, 2816, id3);
        auto tag = eng::readMp3GaplessTag(bytes.data(), bytes.size());
        ASSERT_TRUE(tag.has_value()) << id3;
        EXPECT_EQ(tag->frames, 1919);
        EXPECT_EQ(tag->delay, 2880);
        EXPECT_EQ(tag->padding, 2816);
        EXPECT_EQ(tag->rate, 44100);
        EXPECT_EQ(tag->playedSamples(), 1919 * 1152 - 2880 - 2816);
    }
}

TEST(Mp3GaplessTest, AFrameWithoutATagHasNone) {
    auto bytes = tagFrame(10, 576, 600);
    std::vector<std::uint8_t> plain = bytes;
    plain[36] = 'X';  // not "Info"
    std::vector<std::uint8_t> notAudio(bytes.size(), 0);
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 50);
    for (const auto* b : {&plain, &notAudio, &cut})
        EXPECT_FALSE(eng::readMp3GaplessTag(b->data(), b->size()).has_value());
}

// The same file as three kinds of decoder hand it over: trimmed already (mpg123), with the tag
// frame as a frame of silence and the delay and padding kept (dr_mp3), and with the tag frame
// skipped but the rest kept; at the file's rate and resampled to 48 kHz. A length that fits none
// of them is kept whole.
TEST(Mp3GaplessTest, TheSpanFollowsWhatTheDecoderKept) {
    eng::Mp3GaplessTag tag;
    tag.frames = 1919;
    tag.rate = 44100;
    tag.delay = 2880;
    tag.padding = 2816;
    const std::size_t played = 1919 * 1152 - 2880 - 2816;
    struct Case {
        std::size_t decoded;
        int rate;
        std::size_t start;
        std::size_t length;
    } cases[] = {
        {played, 44100, 0, played},
        {1920 * 1152, 44100, 1152 + 2880 + 529, played},
        {1919 * 1152, 44100, 2880 + 529, played},
        {std::size_t(1920 * 1152 * 48000.0 / 44100), 48000,
         std::size_t((1152 + 2880 + 529) * 48000.0 / 44100 + 0.5),
         std::size_t(played * 48000.0 / 44100 + 0.5)},
        {played / 2, 44100, 0, played / 2},
    };
    for (const Case& c : cases) {
        eng::SampleSpan span = eng::gaplessSpan(tag, c.decoded, c.rate);
        EXPECT_EQ(span.start, c.start) << c.decoded;
        EXPECT_EQ(span.length, c.length) << c.decoded;
    }
}

}  // namespace
