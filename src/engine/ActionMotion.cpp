// The actions that move, turn, scale, fade and tint a node, and frame animation.
#include <algorithm>
#include <memory>

#include "engine/Action.h"
#include "engine/ActionBuilder.h"

namespace eng {

namespace {

// Stores v as both delta and target: startPath fills in the start point and, only with kAbsolute
// set, replaces the delta with target minus start, so a move to x 100 from x 30 gets a delta of
// 70.
FiniteActionPtr move(float d, Vec2 v, bool absolute) {
    ActionRecord r = ActionBuilder::record(ActionKind::Move, d);
    r.move = MoveData{0, 0, v.x, v.y, v.x, v.y};
    if (absolute) r.flags = ActionRecord::kAbsolute;
    return ActionBuilder::leaf(r);
}

FiniteActionPtr jump(float d, Vec2 v, float height, int jumps, bool absolute) {
    ActionRecord r = ActionBuilder::record(ActionKind::Jump, d);
    // updateJump takes the fraction of t * jumps, so with 2 jumps t = 0.25 gives 0.5, the top of
    // the first arc, where 4 * 0.5 * 0.5 yields the full height.
    r.jump = JumpData{0, 0, v.x, v.y, v.x, v.y, height, float(jumps)};
    if (absolute) r.flags = ActionRecord::kAbsolute;
    return ActionBuilder::leaf(r);
}

FiniteActionPtr scale(float d, float sx, float sy, bool relative) {
    ActionRecord r = ActionBuilder::record(ActionKind::Scale, d);
    // The four ones are overwritten by startMotion, which multiplies the node's scale by sx and sy
    // when relative: 1.5 scaled by 2 ends at 3.
    r.scale = ScaleData{sx, sy, 1, 1, 1, 1};
    if (relative) r.flags = ActionRecord::kRelative;
    return ActionBuilder::leaf(r);
}

// A relative turn keeps its whole angle, even past 360; otherwise startMotion picks the short way,
// so 350 to 10 turns by +20, not -340.
FiniteActionPtr rotate(float d, float angle, bool relative) {
    ActionRecord r = ActionBuilder::record(ActionKind::Rotate, d);
    r.rotate = RotateData{angle, 0, 0};
    if (relative) r.flags = ActionRecord::kRelative;
    return ActionBuilder::leaf(r);
}

FiniteActionPtr fade(float d, float from, float to) {
    ActionRecord r = ActionBuilder::record(ActionKind::Fade, d);
    r.fade = FadeData{from, to, 255};
    return ActionBuilder::leaf(r);
}

}  // namespace

namespace act {

FiniteActionPtr moveTo(float d, Vec2 p) {
    return move(d, p, true);
}
FiniteActionPtr moveBy(float d, Vec2 delta) {
    return move(d, delta, false);
}
FiniteActionPtr jumpTo(float d, Vec2 p, float height, int jumps) {
    return jump(d, p, height, jumps, true);
}
FiniteActionPtr jumpBy(float d, Vec2 delta, float height, int jumps) {
    return jump(d, delta, height, jumps, false);
}
FiniteActionPtr bezierTo(float d, const BezierConfig& c) {
    ActionRecord r = ActionBuilder::record(ActionKind::Bezier, d);
    // Control points and end are positions in the node's own coordinates, not offsets from its
    // start.
    r.bezier =
        BezierData{0, 0, c.control1.x, c.control1.y, c.control2.x, c.control2.y, c.end.x, c.end.y};
    return ActionBuilder::leaf(r);
}
FiniteActionPtr scaleTo(float d, float s) {
    return scale(d, s, s, false);
}
FiniteActionPtr scaleTo(float d, float sx, float sy) {
    return scale(d, sx, sy, false);
}
FiniteActionPtr scaleBy(float d, float s) {
    return scale(d, s, s, true);
}
FiniteActionPtr rotateTo(float d, float degrees) {
    return rotate(d, degrees, false);
}
FiniteActionPtr rotateBy(float d, float degrees) {
    return rotate(d, degrees, true);
}
FiniteActionPtr fadeIn(float d) {
    return fade(d, 0.0f, 255.0f);
}
FiniteActionPtr fadeTo(float d, uint8_t opacity) {
    // A negative start makes startMotion read the node's opacity when the fade begins.
    return fade(d, -1.0f, float(opacity));
}
FiniteActionPtr tintTo(float d, Color3 c) {
    ActionRecord r = ActionBuilder::record(ActionKind::Tint, d);
    r.tint = TintData{{c.r, c.g, c.b}, {255, 255, 255}};
    return ActionBuilder::leaf(r);
}
FiniteActionPtr delay(float d) {
    return ActionBuilder::leaf(ActionBuilder::record(ActionKind::Delay, d));
}
FiniteActionPtr animate(std::vector<std::string> pictures, float delayPerFrame) {
    auto owned = std::make_shared<const std::vector<std::string>>(std::move(pictures));
    // Counts through owned because pictures has been moved from; 4 pictures at 0.1 seconds last
    // 0.4.
    ActionRecord r =
        ActionBuilder::record(ActionKind::Animate, delayPerFrame * float(owned->size()));
    r.animate = AnimateData{owned.get(), nullptr};
    // The record holds only a raw pointer to the list, so owned goes along to keep it alive.
    return ActionBuilder::leaf(r, owned);
}

}  // namespace act

}  // namespace eng
