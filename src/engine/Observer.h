#pragma once
#include <string>

namespace eng {

// Hears what the engine does; the simulator prints it, the desktop program mostly ignores it.
class Observer {
  public:
    virtual ~Observer() = default;
    virtual void onLog(const std::string& text) { (void)text; }
    virtual void onMissing(const std::string& name) { (void)name; }
    // The scene became the running scene; name = class of its first child (the screen layer).
    virtual void onSceneRunning(const std::string& name) { (void)name; }
    // "play NAME loop", "play NAME once", "stop", "pause", "resume", "volume V"
    virtual void onMusic(const std::string& what) { (void)what; }
    virtual void onEffect(const std::string& name) { (void)name; }
    // "volume V", "pause", "resume"
    virtual void onEffects(const std::string& what) { (void)what; }
};

}  // namespace eng
