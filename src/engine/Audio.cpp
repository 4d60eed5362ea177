/*
 * Turns resource names into full paths and forwards playback to the sound backend, telling the
 * observer about playback and volume calls. Play and preload calls go through resolve(), and an
 * empty path ends them before the backend. Volumes are clamped and stored before they are
 * forwarded, so the getters answer even without a backend. Each of the three pointers is checked
 * for null before use.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cstdio>

#include "engine/Observer.h"
#include "engine/Resources.h"

namespace eng {

namespace {

std::string volumeText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "volume %.1f", static_cast<double>(v));
    return buf;
}

float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Audio::Audio(AudioBackend* backend, Resources* resources, Observer* observer)
    : backend_(backend), resources_(resources), observer_(observer) {}

void Audio::reportMusic(const std::string& what) {
    if (observer_ != nullptr) observer_->onMusic(what);
}

void Audio::reportEffects(const std::string& what) {
    if (observer_ != nullptr) observer_->onEffects(what);
}

// Full path of a sound, or "" (reported once as missing).
std::string Audio::resolve(const std::string& name) {
    // Without resources there is no lookup, and nothing is reported as missing.
    if (resources_ == nullptr) return "";
    std::string path = resources_->fullPath(name);
    if (path.empty()) resources_->reportMissing(name);
    return path;
}

// Sends no music report, unlike playMusic.
void Audio::preloadMusic(const std::string& name) {
    std::string path = resolve(name);
    if (!path.empty() && backend_ != nullptr) backend_->preloadMusic(path);
}

void Audio::playMusic(const std::string& name, bool loop) {
    // Reported before the lookup, so the observer sees the request even when the file turns out to
    // be missing.
    reportMusic("play " + name + (loop ? " loop" : " once"));
    std::string path = resolve(name);
    if (!path.empty() && backend_ != nullptr) backend_->playMusic(path, loop);
}

void Audio::stopMusic() {
    reportMusic("stop");
    if (backend_ != nullptr) backend_->stopMusic();
}

void Audio::pauseMusic() {
    reportMusic("pause");
    if (backend_ != nullptr) backend_->pauseMusic();
}

void Audio::resumeMusic() {
    reportMusic("resume");
    if (backend_ != nullptr) backend_->resumeMusic();
}

void Audio::setMusicVolume(float v) {
    musicVolume_ = clampVolume(v);
    // The observer gets the clamped value: a request for 1.7 is stored as 1 and reported as
    // "volume 1.0".
    reportMusic(volumeText(musicVolume_));
    if (backend_ != nullptr) backend_->setMusicVolume(musicVolume_);
}

void Audio::preloadEffect(const std::string& name) {
    std::string path = resolve(name);
    if (!path.empty() && backend_ != nullptr) backend_->preload(path);
}

// A missing effect plays nothing, so only its missing line is reported.
void Audio::playEffect(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) return;
    // Reports the resource name rather than the path, and does so even when no backend will play
    // it.
    if (observer_ != nullptr) observer_->onEffect(name);
    if (backend_ != nullptr) backend_->playEffect(path);
}

void Audio::pauseAllEffects() {
    reportEffects("pause");
    if (backend_ != nullptr) backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    reportEffects("resume");
    if (backend_ != nullptr) backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = clampVolume(v);
    reportEffects(volumeText(effectsVolume_));
    if (backend_ != nullptr) backend_->setEffectsVolume(effectsVolume_);
}

void Audio::end() {
    if (backend_ != nullptr) backend_->end();
}

}  // namespace eng
