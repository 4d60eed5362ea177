#pragma once
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/Audio.h"
#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// The sound device through SDL_mixer (MP3 decoding included). Without a usable audio device
// every call does nothing, so the game runs the same, silently.
class MixerAudio : public AudioBackend {
  public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool isActive() const { return active_; }

    void playMusic(const std::string& path, bool loop) override;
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
    void end() override;

  private:
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    bool active_ = false;
    bool ownsAudioSubsystem_ = false;
    int effectsVolume_ = MIX_MAX_VOLUME;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace eng::sdl
