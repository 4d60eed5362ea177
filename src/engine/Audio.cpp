#include "engine/Audio.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"

namespace eng {

namespace {

Observer* observer() {
    Engine* engine = Engine::current();
    return engine != nullptr ? engine->observer() : nullptr;
}

void reportMusic(const std::string& what) {
    if (Observer* o = observer()) o->onMusic(what);
}

void reportEffects(const std::string& what) {
    if (Observer* o = observer()) o->onEffects(what);
}

std::string volumeText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "volume %.1f", static_cast<double>(v));
    return buf;
}

float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Audio::Audio(AudioBackend* backend) : backend_(backend) {}

// Full path of a sound, or "" (reported once as missing). Needs a running engine for the lookup.
std::string Audio::resolve(const std::string& name) {
    Engine* engine = Engine::current();
    if (engine == nullptr) return "";
    std::string path = engine->resources().fullPath(name);
    if (path.empty()) engine->resources().reportMissing(name);
    return path;
}

void Audio::preloadMusic(const std::string& name) {
    std::string path = resolve(name);
    if (!path.empty() && backend_ != nullptr) backend_->preloadMusic(path);
}

void Audio::playMusic(const std::string& name, bool loop) {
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
    if (Observer* o = observer()) o->onEffect(name);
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
