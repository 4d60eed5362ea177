#pragma once
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Observer.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Store.h"

namespace eng {

class Application;

struct EngineConfig {
    std::string storePath;            // "" = default location
    std::string resourceRoot;         // holds iphone/, ipad/, sound/
    RenderBackend* render = nullptr;  // not owned; may be null (nothing drawn, pictures missing)
    AudioBackend* audio = nullptr;    // not owned; may be null (silent)
    Clock* clock = nullptr;           // not owned; null = system clock
    HostInterface* host = nullptr;    // not owned; null = message boxes are dropped
    Observer* observer = nullptr;     // not owned; may be null
    // False: a frame that would be drawn is only counted (the simulator draws for screenshots).
    bool drawFrames = true;
};

// Frames run while the program showed the game: drawn because the picture could differ, or
// skipped because it could not.
struct FrameCounts {
    uint64_t drawn = 0;
    uint64_t skipped = 0;
};

// One engine instance per (simulated) process. Everything below is reached through the free
// accessors, which the game uses the way it would use a phone engine's singletons.
class Engine {
  public:
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Director& director() { return director_; }
    Store& store() { return *store_; }
    Audio& audio() { return audio_; }
    Resources& resources() { return resources_; }
    TextureCache& textures() { return textures_; }
    const Clock& clock() const { return *clock_; }
    Observer* observer() const { return config_.observer; }
    HostInterface* host() const { return config_.host; }
    Application* application() const { return app_; }
    void setApplication(Application* app) { app_ = app; }
    // Runs one frame: steps (when animating), commits the frame's sets, and, when `draw`, draws
    // (when a backend is set) if the picture can differ from the last frame drawn.
    void frame(float dt, bool draw);
    const FrameCounts& frameCounts() const { return frames_; }
    // Seconds from now until a frame is next needed: for actions, callbacks, a fade, or a change
    // that waits to be drawn. Infinity when only input can change anything.
    double secondsUntilDue() const;
    // The application leaves for the background or comes back: its handler runs as one step;
    // leaving also makes the store durable on disk.
    void enterBackground();
    void enterForeground();

    static Engine* current();

  private:
    void drawIfChanged();
    EngineConfig config_;
    SystemClock systemClock_;
    const Clock* clock_;
    std::unique_ptr<Store> store_;
    Resources resources_;
    TextureCache textures_;
    Audio audio_;
    Director director_;
    Application* app_ = nullptr;
    FrameCounts frames_;
    double sinceDrawn_ = 0;  // seconds of frames since the last one drawn
};

// Accessors for the current engine.
Director& director();
Store& store();
Audio& audio();
Resources& resources();
TextureCache& textures();
const Clock& clock();
void log(const std::string& text);
// Commits the sets of the step that is returning (an input event with its callbacks, a launch).
void commitStep();
void messageBox(const std::string& text, const std::string& title);

}  // namespace eng
