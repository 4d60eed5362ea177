#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace eng {

// What an MP3's tag frame (the "Info"/"Xing" frame with its LAME extension) records so that a
// decoder can play exactly the encoded sound: the encoder's delay at the start and its padding at
// the end, in samples. Some decoders honour it, others play the tag frame as silence and keep the
// delay and padding; a loop that must join cleanly trims to the recorded span either way.
struct Mp3GaplessTag {
    long long frames = 0;  // audio frames after the tag frame
    int samplesPerFrame = 1152;
    int rate = 0;
    int delay = 0;
    int padding = 0;
    // Samples a decoder that honours the tag plays.
    long long playedSamples() const;
};

// The tag of an MP3 file from its first bytes (an ID3v2 header is skipped); nothing when the first
// frame carries no tag with a frame count and a delay and padding field.
std::optional<Mp3GaplessTag> readMp3GaplessTag(const std::uint8_t* data, std::size_t size);

struct SampleSpan {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Which part of `decoded` output frames (at `outputRate`) is the encoded sound. The decoder may
// have honoured the tag already, played the tag frame as silence and kept the delay and padding, or
// skipped the tag frame and kept them; the decoded length tells which. A length that fits none of
// them (a damaged file) keeps everything.
SampleSpan gaplessSpan(const Mp3GaplessTag& tag, std::size_t decoded, int outputRate);

}  // namespace eng
