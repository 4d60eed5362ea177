#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/sdl/MixerAudio.h"

namespace fs = std::filesystem;

namespace {

// WAV numbers are stored low byte first, so 0x1234 is written as 34 12 on any machine.
void put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xFF)).put(char(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

// Two seconds of a quiet 16-bit mono tone as a WAV file.
void writeWav(const std::string& path) {
    const uint32_t rate = 22050, samples = rate * 2;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes. 44100 samples of 2 bytes make
    // 88200 bytes of data, so 88236 is written here.
    put32(out, 36 + samples * 2);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out << "data";
    put32(out, samples * 2);
    // The sign flips every 50 samples, which makes a square wave of about 220 Hz. The cast turns
    // -500 into 65036, its 16-bit two's complement form.
    for (uint32_t i = 0; i < samples; ++i) put16(out, uint16_t((i / 50) % 2 ? 500 : -500));
}

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-mix-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        wav_ = dir_ + "/tone.wav";
        writeWav(wav_);
    }
    void TearDown() override {
        // The variable belongs to the whole process, so a driver chosen here would otherwise carry
        // over into later tests.
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir_);
    }
    std::string dir_;
    std::string wav_;
};

// SDL's dummy driver consumes audio without a sound card, so the mixer's state is real.
TEST_F(MixerAudioTest, MusicAndEffectsFollowTheCalls) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::sdl::MixerAudio audio;
    if (!audio.isActive()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    constexpr int music = eng::sdl::MixerAudio::kMusicChannel;
    audio.preloadMusic(wav_);
    audio.setMusicVolume(0.5f);
    audio.playMusic(wav_, true);  // a loop plays on the music channel, decoded after the frame
    EXPECT_EQ(Mix_Playing(music), 0);
    audio.afterFrame();
    EXPECT_EQ(Mix_Playing(music), 1);
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2);
    // two seconds of 22.05 kHz mono, as the device's 16-bit samples: nothing cut from a file
    // without a tag
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    EXPECT_EQ(audio.loopSamples(wav_).size(), std::size_t(2 * rate * channels * 2));
    audio.pauseMusic();
    EXPECT_EQ(Mix_Paused(music), 1);
    audio.resumeMusic();
    EXPECT_EQ(Mix_Paused(music), 0);
    audio.playMusic(wav_, false);  // played once, it streams
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(music), 0);
    audio.stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // Paused or stopped before its frame ended, a loop starts paused, or not at all.
    audio.playMusic(wav_, true);
    audio.pauseMusic();
    audio.afterFrame();
    EXPECT_EQ(Mix_Playing(music), 1);
    EXPECT_EQ(Mix_Paused(music), 1);
    audio.playMusic(wav_, true);
    audio.stopMusic();
    audio.afterFrame();
    EXPECT_EQ(Mix_Playing(music), 0);

    audio.playMusic(wav_, true);
    audio.afterFrame();
    audio.setEffectsVolume(0.25f);
    audio.playEffect(wav_);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Volume(music + 1, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Volume(music, -1),
              MIX_MAX_VOLUME / 2);  // the effects' volume leaves the music alone
    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_Paused(music), 0);  // and so does pausing them
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio.end();
    EXPECT_FALSE(audio.isActive());
    audio.playEffect(wav_);  // after the end nothing happens, and nothing breaks
}

TEST_F(MixerAudioTest, UnreadableSoundsPlayNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::sdl::MixerAudio audio;
    if (!audio.isActive()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    std::string bogus = dir_ + "/bogus.mp3";
    std::ofstream(bogus) << "not audio";
    for (const std::string& path : {bogus, dir_ + "/absent.mp3"}) {
        audio.playMusic(path, false);
        audio.playEffect(path);
        audio.preload(path);
        audio.playMusic(path, true);
        EXPECT_EQ(Mix_PlayingMusic(), 0) << path;
        EXPECT_EQ(Mix_Playing(-1), 0) << path;
    }
}

TEST_F(MixerAudioTest, WithoutADeviceEverythingIsANoOp) {
    // SDL knows no driver by this name, so the device cannot be opened. The last argument
    // overwrites a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::sdl::MixerAudio audio;
    EXPECT_FALSE(audio.isActive());
    audio.preloadMusic(wav_);
    audio.playMusic(wav_, true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.setMusicVolume(0.3f);
    audio.playEffect(wav_);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.3f);
    audio.stopMusic();
    audio.end();
    EXPECT_FALSE(audio.isActive());
}

}  // namespace
