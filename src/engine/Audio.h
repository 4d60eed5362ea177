#pragma once
#include <memory>
#include <set>
#include <string>

namespace eng {

class Observer;
class Resources;

// What the engine needs from a sound device. Paths are full file paths.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void preload(const std::string& path) = 0;
    // Music may be kept apart from effects (streamed rather than decoded up front).
    virtual void preloadMusic(const std::string& path) { preload(path); }
    // Called once a frame, after the frame is on screen: a backend does slow work the frame's
    // calls asked for (decoding a whole tune) here, so the picture is never held up by it.
    virtual void afterFrame() {}
    virtual void end() = 0;
};

// Music and effects by resource name ("sound/se_click.mp3"). A missing sound plays nothing and is
// reported once. Every call is also reported to the engine's observer.
class Audio {
  public:
    // Sounds are looked up in `resources` (none play when null); calls are reported to
    // `observer` (may be null).
    Audio(AudioBackend* backend, Resources* resources, Observer* observer);
    void preloadMusic(const std::string& name);
    void playMusic(const std::string& name, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float v);
    float musicVolume() const { return musicVolume_; }
    void preloadEffect(const std::string& name);
    void playEffect(const std::string& name);
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float v);
    float effectsVolume() const { return effectsVolume_; }
    void end();

  private:
    std::string resolve(const std::string& name);
    void reportMusic(const std::string& what);
    void reportEffects(const std::string& what);
    AudioBackend* backend_;
    Resources* resources_;
    Observer* observer_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
