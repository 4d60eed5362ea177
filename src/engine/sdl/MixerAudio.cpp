/*
 * Plays one music stream and overlapping effects through SDL_mixer, loading each file on first use
 * and caching it by path until end. active_ is set only once the device is open, and without it
 * the playing and loading calls do nothing, so a machine without sound still runs the game. end
 * frees everything and closes the device, and nothing here opens it again.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace eng::sdl {

namespace {

// Rounds to SDL_mixer's 0 to 128: 0.5 gives 64, and values outside 0 to 1 are clamped first.
int mixerVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The number of effects that can sound at once.
constexpr int kEffectChannels = 16;

}  // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "log: no audio: %s\n", SDL_GetError());
        return;
    }
    // Set before the device is opened, so the destructor releases the subsystem even if opening
    // fails below.
    ownsAudioSubsystem_ = true;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "log: no audio device: %s\n", Mix_GetError());
        Mix_Quit();
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    active_ = true;
}

MixerAudio::~MixerAudio() {
    end();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerAudio::music(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m == nullptr)
        std::fprintf(stderr, "log: cannot play %s: %s\n", path.c_str(), Mix_GetError());
    music_[path] = m;  // a file that failed once is not retried every call
    return m;
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // The stream is closed here: SDL_mixer leaks it when it does not recognise the format.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* c = rw != nullptr ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw != nullptr) SDL_RWclose(rw);
    if (c == nullptr)
        std::fprintf(stderr, "log: cannot play %s: %s\n", path.c_str(), Mix_GetError());
    // A null is cached as well, so a bad file is reported once and then skipped silently.
    chunks_[path] = c;
    return c;
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    if (!active_) return;
    Mix_Music* m = music(path);
    // -1 repeats until stopped, 0 plays through once.
    if (m != nullptr) Mix_PlayMusic(m, loop ? -1 : 0);
}

void MixerAudio::stopMusic() {
    if (active_) Mix_HaltMusic();
}

void MixerAudio::pauseMusic() {
    if (active_) Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    if (active_) Mix_ResumeMusic();
}

void MixerAudio::setMusicVolume(float v) {
    if (active_) Mix_VolumeMusic(mixerVolume(v));
}

void MixerAudio::playEffect(const std::string& path) {
    if (!active_) return;
    Mix_Chunk* c = chunk(path);
    if (c == nullptr) return;
    int channel = Mix_PlayChannel(-1, c, 0);
    // Volume belongs to the channel, which is known only after the effect has started. With all
    // channels busy the result is -1 and the effect is dropped.
    if (channel >= 0) Mix_Volume(channel, effectsVolume_);
}

void MixerAudio::pauseAllEffects() {
    if (active_) Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    if (active_) Mix_Resume(-1);
}

void MixerAudio::setEffectsVolume(float v) {
    // Stored even without a device; playEffect applies it to the channel it gets.
    effectsVolume_ = mixerVolume(v);
    if (active_) Mix_Volume(-1, effectsVolume_);
}

void MixerAudio::preload(const std::string& path) {
    if (active_) chunk(path);
}

void MixerAudio::preloadMusic(const std::string& path) {
    if (active_) music(path);
}

void MixerAudio::end() {
    // A second call does nothing, so the destructor may follow an explicit end().
    if (!active_) return;
    // Playback stops before the sounds are freed, and they are freed while the device is still
    // open, as SDL_mixer requires.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : music_)
        if (entry.second != nullptr) Mix_FreeMusic(entry.second);
    for (auto& entry : chunks_)
        if (entry.second != nullptr) Mix_FreeChunk(entry.second);
    music_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    active_ = false;
}

}  // namespace eng::sdl
