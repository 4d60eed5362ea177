#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/PictureChanges.h"

namespace eng {

class RenderBackend;
class MenuItem;
class Observer;
class TextureCache;

// Runs and replaces scenes, owns the design resolution, steps frames and dispatches input.
class Director {
  public:
    // Purges go to `textures`, scene changes are reported to `observer` (either may be null).
    explicit Director(TextureCache* textures = nullptr, Observer* observer = nullptr);
    ~Director();

    // --- view and resolution ---
    void setFrameSize(float w, float h);
    Size frameSize() const { return frame_; }
    // Show-all: uniform scale so the whole design area fits the frame, borders elsewhere.
    void setDesignResolution(float w, float h);
    Size designSize() const { return design_; }
    Size winSize() const { return design_; }
    Size visibleSize() const { return design_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    // Frame pixels per design point.
    float scaleX() const;
    float scaleY() const;
    void setContentScaleFactor(float f) {
        if (f == contentScale_) return;
        contentScale_ = f;
        PictureChanges::changed();
    }
    float contentScaleFactor() const { return contentScale_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    // Design point -> frame pixel (y down) and back.
    Affine designToPixels() const;
    Vec2 pixelToDesign(Vec2 px) const;

    // --- scenes ---
    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene);
    // Fade through black: the first half darkens the old scene, then the new one lightens.
    // No input reaches either scene meanwhile. The new scene enters (actions and timers run)
    // when the fade starts; the old one exits when it ends.
    void replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration);
    Scene* runningScene() const { return running_.get(); }
    Scene* incomingScene() const { return incoming_.get(); }
    bool isInTransition() const { return incoming_ != nullptr; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void purgeCachedData();
    // Drops every scene without exit notifications (the process is ending).
    void shutdown();
    // Progress of the running fade in [0, 1]; 0 when there is none.
    float transitionProgress() const;

    // --- overlay: a scene drawn over the running one (and over a fade) that takes all input
    // while it is set; the running scene goes on stepping underneath. Null takes it away. Touches
    // in progress on the scene are dropped when it appears. ---
    void setOverlay(std::shared_ptr<Scene> overlay);
    Scene* overlay() const { return overlay_.get(); }

    // --- frames: step actions, then scheduled callbacks, then (separately) draw ---
    void stepFrame(float dt);
    void drawFrame(RenderBackend& backend);

    // --- drawing only what changed ---
    // A slow fade's steps are drawn at least this often: every third frame at 60 a second. Each
    // step of a fade from opaque to clear over 0.8 s (the pier's backdrop) is then about 16 of
    // 255 levels between two pictures of the same view, which the eye takes as a smooth fade,
    // and the fade costs a third of the drawing it did.
    static constexpr double kSlowChangesPerSecond = 20;
    // True when the picture may differ from the last frame shown, `sinceShown` seconds ago: a
    // change to draw at once, a slow change once 1 / kSlowChangesPerSecond has passed, or a
    // redraw asked for.
    bool pictureChanged(double sinceShown) const;
    // True when only slow changes wait to be shown.
    bool slowChangePending() const;
    // The frame just drawn (or counted as drawn) shows every change made so far.
    void pictureShown();
    // The next frame is drawn whatever changed (the window was uncovered or shown again).
    void redraw() { redraw_ = true; }
    // Seconds from now until the running scenes next need a frame: 0 while an action runs, a
    // callback fires every frame or a fade goes on; the time to the next callback otherwise;
    // infinity when only input can change anything (or the director is not animating).
    double secondsUntilDue() const;

    // --- input, in design points ---
    // Each input event is one step; `hook` runs when one returns (the engine commits the store).
    void setStepEnd(std::function<void()> hook) { stepEnd_ = std::move(hook); }
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);
    void keyBack();
    void keyMenu();
    // A touch on no item's picture still goes to a visible, enabled item of an enabled menu
    // when it lies in the item's touch area: its picture widened, about its centre, to at least
    // `designPoints` each way. The picture drawn at the point wins: an item's area ends where
    // a picture drawn after it covers the point (another item's, a window's, a dimming layer's);
    // where areas meet, the item whose picture is nearest wins (the later drawn on a tie).
    // An area that would cross the screen's edge moves inward instead (never off its picture).
    // Turned items keep their picture's area. 0 (the default) turns the widening off.
    void setMinimumTouchSize(float designPoints) { minTouchSize_ = designPoints; }
    // The item a touch beginning at `p` would claim, or null (the touch goes to the layers).
    MenuItem* touchedItem(Vec2 p) const;
    // An upright item's touch area in world points before other pictures take their part (its
    // picture when the widening is off); empty for a turned item.
    Rect touchArea(const MenuItem& item) const;

  private:
    void stepScenes(float dt);
    void purgeAfterSceneChange();
    void purgeTextures();
    void endFrame(RenderBackend& backend, const Node* shown);
    void advanceFade(const Scene* startedBefore, float dt);
    void finishTransition();
    void notifyRunning();
    void dropTouches();
    void sendToLayers(int phase, const Touch& touch);
    // Where input goes: the overlay when there is one, else the running scene.
    std::shared_ptr<Scene> inputScene() const { return overlay_ ? overlay_ : running_; }
    bool takesInput() const { return overlay_ || (running_ && !incoming_); }
    void finishTouch(int id, Vec2 p, bool cancelled);
    bool onItem(const MenuItem& item, Vec2 p) const;
    void sendKey(bool back);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    TextureCache* textures_;
    Observer* observer_;
    std::function<void()> stepEnd_;
    Size frame_{320, 480};
    Size design_{320, 480};
    float contentScale_ = 1;
    float minTouchSize_ = 0;
    double interval_ = 1.0 / 60;
    bool stats_ = false;
    bool animating_ = true;
    bool redraw_ = true;  // nothing was shown yet
    uint64_t shownChanges_ = 0;
    uint64_t shownSlowChanges_ = 0;
    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> incoming_;
    std::shared_ptr<Scene> overlay_;
};

}  // namespace eng
