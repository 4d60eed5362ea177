/*
 * Checks what the engine's audio calls tell the observer and what they pass to the sound device. A
 * test starts an engine on a temporary resource folder, calls Audio and compares two logs: Lines
 * holds the messages to the observer, DeviceLog the calls that reached the backend. Comparing
 * whole logs also pins down the order and catches extra entries. The last test checks that missing
 * pictures are reported through the same observer.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace fs = std::filesystem;

namespace {

// Puts the observer's messages into one list, with a prefix for the kind. Since the tests compare
// the full list, an unexpected log or missing line fails them too.
struct Lines : eng::Observer {
    std::vector<std::string> out;
    void onLog(const std::string& t) override { out.push_back("log: " + t); }
    void onMissing(const std::string& n) override { out.push_back("missing: " + n); }
    void onMusic(const std::string& w) override { out.push_back("music: " + w); }
    void onEffect(const std::string& n) override { out.push_back("effect: " + n); }
    void onEffects(const std::string& w) override { out.push_back("effects: " + w); }
};

// Records what reaches the device, with the full paths it was given.
struct DeviceLog : eng::AudioBackend {
    std::vector<std::string> calls;
    void playMusic(const std::string& p, bool loop) override {
        calls.push_back("playMusic " + p + (loop ? " loop" : " once"));
    }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void resumeMusic() override { calls.push_back("resumeMusic"); }
    // std::to_string writes six decimals, so 0.75 is logged as 0.750000 and shows the value the
    // device got before any rounding for display.
    void setMusicVolume(float v) override { calls.push_back("musicVolume " + std::to_string(v)); }
    void playEffect(const std::string& p) override { calls.push_back("playEffect " + p); }
    void pauseAllEffects() override { calls.push_back("pauseEffects"); }
    void resumeAllEffects() override { calls.push_back("resumeEffects"); }
    void setEffectsVolume(float v) override {
        calls.push_back("effectsVolume " + std::to_string(v));
    }
    void preload(const std::string& p) override { calls.push_back("preload " + p); }
    void preloadMusic(const std::string& p) override { calls.push_back("preloadMusic " + p); }
    void end() override { calls.push_back("end"); }
};

using Calls = std::vector<std::string>;

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tidemew-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ + "/sound");
        // Stays empty: it serves as the search path, so the sounds are found in the resource root
        // although they are not in this folder.
        fs::create_directories(root_ + "/iphone");
        // One byte is enough, because the tests check only that the file is found; the fake device
        // does not decode it.
        std::ofstream(root_ + "/sound/bgm_top.mp3") << "x";
        std::ofstream(root_ + "/sound/se_click.mp3") << "x";
    }
    void TearDown() override {
        // The engine goes first, as its store file lies in the folder that is deleted next.
        engine_.reset();
        fs::remove_all(root_);
    }
    // Takes the device to play on, or null for an engine without one. The config holds plain
    // pointers; lines_ is declared before engine_ and so is destroyed after it.
    void start(eng::AudioBackend* backend) {
        eng::EngineConfig c;
        c.storePath = root_ + "/store.sqlite3";
        c.resourceRoot = root_;
        c.audio = backend;
        c.observer = &lines_;
        engine_ = std::make_unique<eng::Engine>(c);
        engine_->resources().setSearchPaths({"iphone"});
    }
    std::string root_;
    Lines lines_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(AudioTest, EveryCallIsReportedAndReachesTheDevice) {
    DeviceLog device;
    start(&device);
    eng::Audio& a = engine_->audio();
    a.preloadMusic("sound/bgm_top.mp3");
    a.preloadEffect("sound/se_click.mp3");
    a.setMusicVolume(1.0f);
    a.playMusic("sound/bgm_top.mp3", true);
    a.playMusic("sound/bgm_top.mp3", false);
    a.pauseMusic();
    a.resumeMusic();
    a.stopMusic();
    a.setMusicVolume(0.0f);
    a.playEffect("sound/se_click.mp3");
    a.setEffectsVolume(0.75f);
    a.pauseAllEffects();
    a.resumeAllEffects();
    a.end();
    // The observer gets names as the caller wrote them and volumes with one decimal, so 0.75 reads
    // 0.8. The preloads and end leave no line here, though they do reach the device.
    EXPECT_EQ(lines_.out,
              (Calls{"music: volume 1.0", "music: play sound/bgm_top.mp3 loop",
                     "music: play sound/bgm_top.mp3 once", "music: pause", "music: resume",
                     "music: stop", "music: volume 0.0", "effect: sound/se_click.mp3",
                     "effects: volume 0.8", "effects: pause", "effects: resume"}));
    // The device, by contrast, gets the resolved path of the file.
    const std::string bgm = root_ + "/sound/bgm_top.mp3", se = root_ + "/sound/se_click.mp3";
    EXPECT_EQ(device.calls,
              (Calls{"preloadMusic " + bgm, "preload " + se, "musicVolume 1.000000",
                     "playMusic " + bgm + " loop", "playMusic " + bgm + " once", "pauseMusic",
                     "resumeMusic", "stopMusic", "musicVolume 0.000000", "playEffect " + se,
                     "effectsVolume 0.750000", "pauseEffects", "resumeEffects", "end"}));
}

TEST_F(AudioTest, VolumesStayBetweenSilentAndFull) {
    start(nullptr);
    eng::Audio& a = engine_->audio();
    a.setMusicVolume(1.7f);
    a.setEffectsVolume(-0.2f);
    EXPECT_EQ(a.musicVolume(), 1.0f);
    EXPECT_EQ(a.effectsVolume(), 0.0f);
    EXPECT_EQ(lines_.out, (Calls{"music: volume 1.0", "effects: volume 0.0"}));
}

// A missing sound plays nothing: the device never hears of it and it is reported once.
TEST_F(AudioTest, MissingSoundIsReportedOnceAndPlaysNothing) {
    DeviceLog device;
    start(&device);
    eng::Audio& a = engine_->audio();
    a.playEffect("sound/se_none.mp3");
    a.playEffect("sound/se_none.mp3");
    a.preloadEffect("sound/se_none.mp3");
    a.playMusic("sound/bgm_none.mp3", true);
    // Seen from the iphone folder this path would lead to an existing file, yet it counts as
    // missing: a name with ".." in it is not resolved.
    a.playMusic("../sound/bgm_top.mp3", true);
    // Three requests for se_none, one of them a preload, give a single line and no "effect" line.
    // Music differs: its play line is written first and the missing line follows.
    EXPECT_EQ(lines_.out,
              (Calls{"missing: sound/se_none.mp3", "music: play sound/bgm_none.mp3 loop",
                     "missing: sound/bgm_none.mp3", "music: play ../sound/bgm_top.mp3 loop",
                     "missing: ../sound/bgm_top.mp3"}));
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(AudioTest, WithoutADeviceCallsAreStillReported) {
    start(nullptr);
    engine_->audio().playEffect("sound/se_click.mp3");
    engine_->audio().playMusic("sound/bgm_top.mp3", true);
    // With no device to shut down, end must simply return, and it adds no line.
    engine_->audio().end();
    EXPECT_EQ(lines_.out,
              (Calls{"effect: sound/se_click.mp3", "music: play sound/bgm_top.mp3 loop"}));
}

TEST_F(AudioTest, MissingPictureIsReportedOnceAndGivesNothing) {
    start(nullptr);
    EXPECT_EQ(engine_->textures().get("no_such_picture.png"), nullptr);
    // The second request gives null again but must not add a second line.
    EXPECT_EQ(engine_->textures().get("no_such_picture.png"), nullptr);
    EXPECT_EQ(lines_.out, (Calls{"missing: no_such_picture.png"}));
}

}  // namespace
