#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/ActionRecords.h"
#include "engine/Geometry.h"

namespace eng {

class Node;

// An action describes how its target changes over time. Running it on a node copies its plain
// records into the node's list, so one action may run on several nodes (or twice on one), each
// run with its own state; the node keeps the action itself as the run's handle (tag, identity)
// and for what the records point to (callbacks, picture lists).
class Action {
  public:
    // Only the factories make actions (they fill in the records); this key is theirs.
    class Key {
        friend struct ActionBuilder;
        Key() {}
    };
    explicit Action(Key) {}
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    // The records a run starts from: this action first, its parts after it in preorder.
    const ActionRecords<1>& records() const { return records_; }

  protected:
    ActionRecords<1> records_;  // a simple action's one record needs no allocation
    // What the records point to (a callback, a picture list, the action repeated for ever), and
    // the parts whose records were copied in.
    std::shared_ptr<const void> owned_;
    std::vector<std::shared_ptr<const void>> parts_;

  private:
    friend struct ActionBuilder;
    int tag_ = -1;
};

// An action with a duration (seconds, never negative).
class FiniteAction : public Action {
  public:
    explicit FiniteAction(Key key) : Action(key) {}
    float duration() const { return records_[0].duration; }

  private:
    friend struct ActionBuilder;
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
