/*
 * Plays sound over SDL_mixer along two paths: one-off music and effects play at once from cached
 * handles, while looping music is only noted down and started later by afterFrame. Requests set
 * toDecode_, pendingLoop_ and pendingPaused_; afterFrame works through them, and loop() decodes a
 * file or finds it among those kept. The constructor sets active_ once the device is open, and the
 * calls that reach the mixer check it first. end() frees all handles before closing the device and
 * clears active_, so the destructor may call it again.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/Mp3Gapless.h"
#if defined(__EMSCRIPTEN__)
#include "engine/web/Page.h"
#endif

namespace eng::sdl {

namespace {

// Clamps, scales and rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 + 0.5, cut
// to 90.
int mixerVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

constexpr int kEffectChannels = 16;
constexpr std::size_t kLoopsKept = 2;

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

}  // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "log: no audio: %s\n", SDL_GetError());
        return;
    }
    // Set before the device is opened, so the destructor shuts the subsystem down even when
    // opening fails.
    ownsAudioSubsystem_ = true;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "log: no audio device: %s\n", Mix_GetError());
        Mix_Quit();
        return;
    }
    // Seventeen channels: 0 for the loop, 1 to 16 for effects. Reserving the first keeps
    // Mix_PlayChannel(-1) from picking it.
    Mix_AllocateChannels(kEffectChannels + 1);
    Mix_ReserveChannels(1);  // channel 0 (kMusicChannel): looping music
    active_ = true;
}

MixerAudio::~MixerAudio() {
    end();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudio::Loop::~Loop() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);  // a chunk made over pcm frees only itself
}

// Never returns null: a file that could not be decoded gives a Loop with empty pcm and a null
// chunk. The pointer survives reordering of loops_, since the Loop is held by unique_ptr, but dies
// when later calls evict the entry or end() runs.
MixerAudio::Loop* MixerAudio::loop(const std::string& path) {
    for (auto it = loops_.begin(); it != loops_.end(); ++it) {
        if (it->first != path) continue;
        // Moves the hit to the back as the most recently used: asking for A in [A, B] leaves [B,
        // A], so B is evicted next.
        std::rotate(it, it + 1, loops_.end());
        return loops_.back().second.get();
    }
    auto made = std::make_unique<Loop>();
    const std::vector<unsigned char> bytes = readFile(path);
    // The stream reads `bytes` in place, so the vector must outlive it; the same bytes are read
    // again below for the gapless tag.
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* decoded = rw != nullptr ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw != nullptr) SDL_RWclose(rw);
    if (decoded == nullptr) {
        std::fprintf(stderr, "log: cannot play %s: %s\n", path.c_str(), Mix_GetError());
    } else {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // The span counts frames, the buffer bytes: 16-bit stereo has 2 * 16 / 8 = 4 bytes a
        // frame, so a span starting at frame 100 starts at byte 400.
        const std::size_t frameBytes = std::size_t(channels) * SDL_AUDIO_BITSIZE(format) / 8;
        const std::size_t frames = frameBytes > 0 ? decoded->alen / frameBytes : 0;
        eng::SampleSpan span{0, frames};
        if (auto tag = eng::readMp3GaplessTag(bytes.data(), bytes.size()))
            span = eng::gaplessSpan(*tag, frames, rate);
        made->pcm.assign(decoded->abuf + span.start * frameBytes,
                         decoded->abuf + (span.start + span.length) * frameBytes);
        // The trimmed samples are copied by now, so the full decode can go. The new chunk points
        // into made->pcm, which must not be resized while the chunk exists.
        Mix_FreeChunk(decoded);
        if (!made->pcm.empty())
            made->chunk = Mix_QuickLoad_RAW(made->pcm.data(), Uint32(made->pcm.size()));
    }
    // a file that failed once is kept (empty) so it is not decoded again on every call
    if (loops_.size() >= kLoopsKept) {
        // The oldest entry may be the one playing; its channel is stopped before the samples it
        // reads are freed.
        if (Mix_Playing(kMusicChannel) &&
            Mix_GetChunk(kMusicChannel) == loops_.front().second->chunk)
            Mix_HaltChannel(kMusicChannel);
        loops_.erase(loops_.begin());
    }
    loops_.emplace_back(path, std::move(made));
    return loops_.back().second.get();
}

// The reference points into a kept loop, so it holds only until that loop is evicted or end() is
// called.
const std::vector<Uint8>& MixerAudio::loopSamples(const std::string& path) {
    static const std::vector<Uint8> kNothing;
    Loop* l = active_ ? loop(path) : nullptr;
    return l != nullptr ? l->pcm : kNothing;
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
    chunks_[path] = c;
    return c;
}

// Plays without end (-1) and sets the volume once the channel has started. A loop whose decode
// failed has no chunk and stays silent.
void MixerAudio::startLoop(Loop* l) {
    if (l->chunk != nullptr && Mix_PlayChannel(kMusicChannel, l->chunk, -1) >= 0)
        Mix_Volume(kMusicChannel, musicVolume_);
}

void MixerAudio::playMusic(const std::string& path, bool repeat) {
    if (!active_) return;
    // Stops the old tune at once, even when the new one must wait for afterFrame. This also clears
    // an earlier pending loop, so the last request wins.
    stopMusic();
    if (repeat) {
        pendingLoop_ = path;
        pendingPaused_ = false;
        return;
    }
    Mix_Music* m = music(path);
    if (m != nullptr) Mix_PlayMusic(m, 0);
}

void MixerAudio::stopMusic() {
    if (!active_) return;
    pendingLoop_.clear();
    Mix_HaltMusic();
    Mix_HaltChannel(kMusicChannel);
}

void MixerAudio::pauseMusic() {
    if (!active_) return;
    // Remembered as well as applied, since a loop still waiting to be decoded has no playing
    // channel to pause.
    pendingPaused_ = true;
    Mix_PauseMusic();
    Mix_Pause(kMusicChannel);
}

void MixerAudio::resumeMusic() {
    if (!active_) return;
    pendingPaused_ = false;
    Mix_ResumeMusic();
    Mix_Resume(kMusicChannel);
}

void MixerAudio::setMusicVolume(float v) {
    musicVolume_ = mixerVolume(v);
    if (!active_) return;
    Mix_VolumeMusic(musicVolume_);
    Mix_Volume(kMusicChannel, musicVolume_);
}

void MixerAudio::playEffect(const std::string& path) {
    if (!active_) return;
    Mix_Chunk* c = chunk(path);
    if (c == nullptr) return;
    // Takes a free unreserved channel; with all 16 busy the result is -1 and the effect is
    // dropped.
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel >= 0) Mix_Volume(channel, effectsVolume_);
}

void MixerAudio::pauseAllEffects() {
    if (!active_) return;
    for (int ch = kMusicChannel + 1; ch <= kEffectChannels; ++ch) Mix_Pause(ch);
}

void MixerAudio::resumeAllEffects() {
    if (!active_) return;
    for (int ch = kMusicChannel + 1; ch <= kEffectChannels; ++ch) Mix_Resume(ch);
}

void MixerAudio::setEffectsVolume(float v) {
    effectsVolume_ = mixerVolume(v);
    if (!active_) return;
    for (int ch = kMusicChannel + 1; ch <= kEffectChannels; ++ch) Mix_Volume(ch, effectsVolume_);
}

void MixerAudio::preload(const std::string& path) {
    if (active_) chunk(path);
}

void MixerAudio::preloadMusic(const std::string& path) {
    // the game preloads only the tunes it loops; one asked for again while it waits is kept once
    if (active_ && std::find(toDecode_.begin(), toDecode_.end(), path) == toDecode_.end())
        toDecode_.push_back(path);
}

bool MixerAudio::mayDecode(const std::string& path) const {
#if defined(__EMSCRIPTEN__)
    return eng::web::soundReady(path);
#else
    (void)path;
    return true;
#endif
}

void MixerAudio::afterFrame() {
    if (!active_) return;
#if defined(__EMSCRIPTEN__)
    // A page shows what a frame drew only once the browser's task that drew it has returned, so
    // the work waits for the next frame's task.
    const bool work = !toDecode_.empty() || !pendingLoop_.empty();
    // The first call that finds work only sets the flag; the next one does the work and clears it.
    if (work && !waitedAFrame_) {
        waitedAFrame_ = true;
        return;
    }
    waitedAFrame_ = false;
#endif
    // A tune that may not be decoded yet stays asked for, and is tried again after later frames.
    std::vector<std::string> asked;
    // Emptied by the swap first, so tunes that must wait can be put back without changing the list
    // being walked.
    asked.swap(toDecode_);
    for (const std::string& path : asked) {
        if (mayDecode(path))
            loop(path);
        else
            toDecode_.push_back(path);
    }
    if (pendingLoop_.empty() || !mayDecode(pendingLoop_)) return;
    // Decoded after the preloads, so the tune about to play is the most recently used and none of
    // them can evict it in this call.
    Loop* l = loop(pendingLoop_);
    pendingLoop_.clear();
    startLoop(l);
    if (pendingPaused_) Mix_Pause(kMusicChannel);
}

// Playback stops before the sounds are freed, and they are freed before the mixer that made them
// closes.
void MixerAudio::end() {
    if (!active_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    toDecode_.clear();
    pendingLoop_.clear();
    loops_.clear();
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
