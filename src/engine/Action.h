#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Node;

// An action changes its target over time. Actions are restartable: start() resets their state,
// which is what repeat and sequence rely on.
class Action {
  public:
    virtual ~Action();
    virtual void start(Node* target);
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

  protected:
    Node* target_ = nullptr;

  private:
    int tag_ = -1;
};

// An action with a duration; update(t) receives progress in [0, 1].
class FiniteAction : public Action {
  public:
    explicit FiniteAction(float duration);
    void start(Node* target) override;
    // Final, so the composite actions that step a finite action call it directly.
    void step(float dt) final {
        first_ = false;
        elapsed_ += dt;
        if (target_ == nullptr) return;
        update(finished() ? 1.0f : float(std::min(1.0, elapsed_ / duration_)));
    }
    bool isDone() const final { return finished(); }
    virtual void update(float t) = 0;
    float duration() const { return duration_; }
    // Seconds stepped since start (double, so long runs add up without drift).
    double elapsed() const { return elapsed_; }
    // Frame times are floats; an action whose elapsed time is this close to its end is done.
    bool finished() const { return elapsed_ + 1e-6 >= duration_; }

  protected:
    float duration_;
    double elapsed_ = 0;
    bool first_ = true;
};

using ActionPtr = std::shared_ptr<Action>;
using FiniteActionPtr = std::shared_ptr<FiniteAction>;

struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// Factories for the whole action set. Positions are in the target's parent space.
namespace act {
FiniteActionPtr moveTo(float d, Vec2 p);
FiniteActionPtr moveBy(float d, Vec2 delta);
FiniteActionPtr jumpTo(float d, Vec2 p, float height, int jumps);
FiniteActionPtr jumpBy(float d, Vec2 delta, float height, int jumps);
// Cubic Bezier from the start position through absolute control points to `end`.
FiniteActionPtr bezierTo(float d, const BezierConfig& c);
FiniteActionPtr scaleTo(float d, float s);
FiniteActionPtr scaleTo(float d, float sx, float sy);
FiniteActionPtr scaleBy(float d, float s);
FiniteActionPtr rotateTo(float d, float degrees);
FiniteActionPtr rotateBy(float d, float degrees);
FiniteActionPtr fadeIn(float d);
FiniteActionPtr fadeOut(float d);
FiniteActionPtr fadeTo(float d, uint8_t opacity);
FiniteActionPtr tintTo(float d, Color3 c);
FiniteActionPtr delay(float d);
FiniteActionPtr sequence(std::vector<FiniteActionPtr> actions);
FiniteActionPtr spawn(std::vector<FiniteActionPtr> actions);
FiniteActionPtr repeat(FiniteActionPtr a, int times);
ActionPtr repeatForever(FiniteActionPtr a);
// t^rate
FiniteActionPtr easeIn(FiniteActionPtr a, float rate);
// t^(1/rate)
FiniteActionPtr easeOut(FiniteActionPtr a, float rate);
// Overshoot 1.70158.
FiniteActionPtr easeBackOut(FiniteActionPtr a);
FiniteActionPtr callFunc(std::function<void()> fn);
FiniteActionPtr callFuncN(std::function<void(Node*)> fn);
FiniteActionPtr show();
FiniteActionPtr hide();
FiniteActionPtr removeSelf();
FiniteActionPtr place(Vec2 p);
// Frame animation of a sprite: each picture shown for `delayPerFrame` seconds; the last stays.
FiniteActionPtr animate(std::vector<std::string> pictures, float delayPerFrame);
}  // namespace act

}  // namespace eng
