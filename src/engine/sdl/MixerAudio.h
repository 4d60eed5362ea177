#pragma once
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// The sound device through SDL_mixer (MP3 decoding included). Without a usable audio device
// every call does nothing, so the game runs the same, silently.
//
// Looping music is decoded whole, trimmed to the span its gapless tag records and looped on a
// channel of its own: SDL_mixer's music stream restarts a file from its first decoded sample, and
// not every build's decoder drops the encoder's delay and padding, which would put a gap at every
// turn of the loop. Music played once streams as usual. A tune is decoded after the frame that
// asked for it (afterFrame), so its decoding never holds up a frame's picture; it then starts
// (paused, when it was paused meanwhile). In a page it waits, asked for, until its file has come
// and the browser lets sound play.
class MixerAudio : public AudioBackend {
  public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool isActive() const { return active_; }
    // The mixer channel looping music plays on; effects never take it.
    static constexpr int kMusicChannel = 0;
    // The samples a looping tune plays, one turn of the loop, in the device's format (empty when
    // the file cannot be played). Decodes the file when it is not kept already.
    const std::vector<Uint8>& loopSamples(const std::string& path);

    void playMusic(const std::string& path, bool repeat) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void playEffect(const std::string& path) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float v) override;
    void preload(const std::string& path) override;
    void preloadMusic(const std::string& path) override;
    void afterFrame() override;
    void end() override;

  private:
    struct Loop {
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;  // plays pcm in place
        ~Loop();
    };
    Loop* loop(const std::string& path);
    void startLoop(Loop* l);
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // In a page a tune's file may still be on its way, and before the player's first touch no
    // sound can be heard: its decoding waits (always true elsewhere).
    bool mayDecode(const std::string& path) const;
    bool active_ = false;
    bool ownsAudioSubsystem_ = false;
    int effectsVolume_ = MIX_MAX_VOLUME;
    int musicVolume_ = MIX_MAX_VOLUME;
    // decoded loops, the most recently used last; two are kept (a story's tune and the top's)
    std::vector<std::pair<std::string, std::unique_ptr<Loop>>> loops_;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // what the last frame asked for: tunes to decode, and the tune to loop once it is decoded
    std::vector<std::string> toDecode_;
    std::string pendingLoop_;
    bool pendingPaused_ = false;
#if defined(__EMSCRIPTEN__)
    bool waitedAFrame_ = false;  // in the page: the work was asked for and one frame has passed
#endif
};

}  // namespace eng::sdl
