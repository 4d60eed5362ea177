#include "engine/ActionStepper.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/PictureChanges.h"
#include "engine/Sprite.h"

namespace eng {

namespace {

// Frame times are floats summed in double; a time this close to an end has reached it.
constexpr double kTimeEpsilon = 1e-6;
constexpr uint8_t kStateFlags = ActionRecord::kStarted | ActionRecord::kFired | ActionRecord::kDone;
// A fade or tint this long or longer changes by small steps; they may be drawn at a lower rate.
constexpr float kSlowFadeSeconds = 0.5f;

bool finished(const ActionRecord& r) {
    return r.elapsed + kTimeEpsilon >= r.duration;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Truncates like the usual 2D engines do, clamped to the byte range.
uint8_t toByte(float v) {
    return uint8_t(std::fmin(255.0f, std::fmax(0.0f, v)));
}

float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

float easeCurve(const EaseData& e, float t) {
    switch (e.kind) {
        case EaseKind::In:
            return std::pow(t, e.rate);
        case EaseKind::Out:
            return std::pow(t, 1.0f / e.rate);
        case EaseKind::BackOut:
            break;
    }
    const float s = 1.70158f;
    float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

void updateJump(Node& n, const JumpData& j, float t) {
    float frac = std::fmod(t * j.jumps, 1.0f);
    float y = j.height * 4 * frac * (1 - frac) + j.deltaY * t;
    n.setPosition(Vec2(j.fromX, j.fromY) + Vec2(j.deltaX * t, y));
}

void updateBezier(Node& n, const BezierData& b, float t) {
    n.setPosition(cubic(b.fromX, b.c1x, b.c2x, b.endX, t), cubic(b.fromY, b.c1y, b.c2y, b.endY, t));
}

void updateTint(Node& n, const TintData& c, float t) {
    n.setColor({toByte(lerp(c.from[0], c.to[0], t)), toByte(lerp(c.from[1], c.to[1], t)),
                toByte(lerp(c.from[2], c.to[2], t))});
}

// A move or jump starts where the node is; one "to" a point works out its delta from there.
template <class Path>
void startPath(Path& p, Vec2 at, uint8_t flags) {
    p.fromX = at.x;
    p.fromY = at.y;
    if ((flags & ActionRecord::kAbsolute) == 0) return;
    p.deltaX = p.toX - at.x;
    p.deltaY = p.toY - at.y;
}

}  // namespace

void ActionStepper::start(ActionRecord& r) {
    r.elapsed = 0;
    r.flags &= uint8_t(~kStateFlags);
    switch (r.kind) {
        case ActionKind::Sequence:
            startSequence(r);
            return;
        case ActionKind::Spawn:
            startSpawn(r);
            return;
        case ActionKind::Repeat:
            r.repeat.count = 0;
            return;
        case ActionKind::Ease:
            start(*r.firstPart());
            return;
        case ActionKind::Animate:
            r.animate.sprite = dynamic_cast<Sprite*>(&node_);
            return;
        case ActionKind::Delay:
        case ActionKind::Instant:
            return;
        default:
            startMotion(r);
    }
}

void ActionStepper::startMotion(ActionRecord& r) {
    const Vec2 at = node_.position();
    switch (r.kind) {
        case ActionKind::Move:
            startPath(r.move, at, r.flags);
            return;
        case ActionKind::Jump:
            startPath(r.jump, at, r.flags);
            return;
        case ActionKind::Bezier:
            r.bezier.fromX = at.x;
            r.bezier.fromY = at.y;
            return;
        case ActionKind::Scale: {
            ScaleData& s = r.scale;
            const bool relative = (r.flags & ActionRecord::kRelative) != 0;
            s.fromX = node_.scaleX();
            s.fromY = node_.scaleY();
            s.toX = relative ? s.fromX * s.byX : s.byX;
            s.toY = relative ? s.fromY * s.byY : s.byY;
            return;
        }
        case ActionKind::Rotate: {
            RotateData& o = r.rotate;
            o.from = node_.rotation();
            if ((r.flags & ActionRecord::kRelative) != 0) {
                o.diff = o.angle;
                return;
            }
            // The short way round, from the start angle folded into one turn.
            o.from = std::fmod(o.from, 360.0f);
            o.diff = o.angle - o.from;
            if (o.diff > 180) o.diff -= 360;
            if (o.diff < -180) o.diff += 360;
            return;
        }
        case ActionKind::Fade:
            r.fade.from = r.fade.fixedFrom >= 0 ? r.fade.fixedFrom : float(node_.opacity());
            return;
        case ActionKind::Tint: {
            const Color3 c = node_.color();
            r.tint.from[0] = c.r;
            r.tint.from[1] = c.g;
            r.tint.from[2] = c.b;
            return;
        }
        default:
            return;
    }
}

// A frame's work for a tree: walks down from `r` to the action that changes the node, by the
// same time arithmetic as update() (each composite's part gets its share of the time), without
// a call on the way while every composite on the path is in the middle of a part. Where one
// has to start or finish a part, update() takes over. Only a run that is not stopped gets
// here: its callers look before each call, and nothing on the way down runs a callback.
[[gnu::always_inline]] inline void ActionStepper::apply(ActionRecord* r, float t) {
    for (;;) {
        switch (r->kind) {
            case ActionKind::Move:
                node_.setPosition(
                    Vec2(r->move.fromX + r->move.deltaX * t, r->move.fromY + r->move.deltaY * t));
                return;
            case ActionKind::Rotate:
                node_.setRotation(r->rotate.from + r->rotate.diff * t);
                return;
            case ActionKind::Scale:
                node_.setScaleX(lerp(r->scale.fromX, r->scale.toX, t));
                node_.setScaleY(lerp(r->scale.fromY, r->scale.toY, t));
                return;
            case ActionKind::Sequence: {
                const SequenceData& s = r->sequence;
                const double now = double(t) * r->duration;
                const bool inPart = s.part != 0 && (r->flags & ActionRecord::kStarted) != 0 &&
                                    t < 1 && now + kTimeEpsilon < s.end;
                if (!inPart) {
                    updateSequence(*r, t);
                    return;
                }
                t = float((now - s.begin) / s.partDuration);
                r += s.part;
                continue;
            }
            case ActionKind::Repeat: {
                const RepeatData& rep = r->repeat;
                const double now = double(t) * r->duration;
                const double d = r->firstPart()->duration;
                const bool inRound = rep.count < rep.times &&
                                     (r->flags & ActionRecord::kStarted) != 0 && t < 1 &&
                                     now + kTimeEpsilon < d * (rep.count + 1);
                if (!inRound) {
                    updateRepeat(*r, t);
                    return;
                }
                t = float((now - d * rep.count) / d);
                r = r->firstPart();
                continue;
            }
            case ActionKind::Ease:
                t = easeCurve(r->ease, t);
                r = r->firstPart();
                continue;
            default:
                updateOther(*r, t);
                return;
        }
    }
}

void ActionStepper::update(ActionRecord& r, float t) {
    apply(&r, t);
}

size_t ActionStepper::stepAll(Node& node, ActionRecord* begin, ActionRecord* end, float dt) {
    size_t ended = 0;
    for (ActionRecord* r = begin; r != end; r = r->end()) {
        if ((r->flags & ActionRecord::kStopped) != 0) continue;
        const bool done = ActionStepper(node, r).step(dt);
        if (!done || (r->flags & ActionRecord::kStopped) != 0) continue;
        r->flags |= ActionRecord::kStopped;
        ++ended;
    }
    return ended;
}

[[gnu::always_inline]] inline bool ActionStepper::step(float dt) {
    if ((run_->flags & ActionRecord::kForever) != 0) {
        stepForever(*run_, dt);
        return false;
    }
    return stepByTime(*run_, dt);
}

// True when the step reached the action's end. Only stepping changes an action's elapsed time,
// so a callback on the way cannot change the answer (only stop the run, which callers check).
[[gnu::always_inline]] inline bool ActionStepper::stepByTime(ActionRecord& r, float dt) {
    r.elapsed += dt;
    const bool ended = finished(r);
    // Short of its end the elapsed time is below the duration, so the share is below 1.
    apply(&r, ended ? 1.0f : float(r.elapsed / r.duration));
    return ended;
}

// Carries the time past the end into the next round; an instant part runs once a frame.
[[gnu::always_inline]] inline void ActionStepper::stepForever(ActionRecord& inner, float dt) {
    bool ended = stepByTime(inner, dt);
    for (int guard = 0; guard < 1000 && ended && !stopped(); ++guard) {
        const double over = inner.elapsed - inner.duration;
        start(inner);
        if (inner.duration <= 0 || over <= kTimeEpsilon) return;
        ended = stepByTime(inner, float(over));
    }
}

void ActionStepper::updateOther(ActionRecord& r, float t) {
    switch (r.kind) {
        case ActionKind::Fade: {
            if (r.duration < kSlowFadeSeconds) {
                node_.setOpacity(toByte(lerp(r.fade.from, r.fade.to, t)));
                return;
            }
            SlowChangeScope scope;
            node_.setOpacity(toByte(lerp(r.fade.from, r.fade.to, t)));
            return;
        }
        case ActionKind::Jump:
            updateJump(node_, r.jump, t);
            return;
        case ActionKind::Bezier:
            updateBezier(node_, r.bezier, t);
            return;
        case ActionKind::Tint: {
            if (r.duration < kSlowFadeSeconds) {
                updateTint(node_, r.tint, t);
                return;
            }
            SlowChangeScope scope;
            updateTint(node_, r.tint, t);
            return;
        }
        case ActionKind::Animate:
            showFrame(r, t);
            return;
        case ActionKind::Instant:
            fire(r);
            return;
        case ActionKind::Spawn:
            updateSpawn(r, t);
            return;
        default:
            return;
    }
}

// Each part starts when the one before it ends, so time left over from one part goes to the
// next (exactly), and a part is started only then (a move by starts from where the last ended).
void ActionStepper::startSequence(ActionRecord& r) {
    SequenceData& s = r.sequence;
    s.begin = 0;
    s.part = r.size > 1 ? 1 : 0;
    s.partDuration = s.part != 0 ? (&r)[s.part].duration : 0;
    s.end = s.partDuration;
}

void ActionStepper::updateSequence(ActionRecord& r, float t) {
    SequenceData& s = r.sequence;
    const double now = double(t) * r.duration;
    while (s.part != 0 && !stopped()) {
        ActionRecord& part = (&r)[s.part];
        if ((r.flags & ActionRecord::kStarted) == 0) start(part);
        r.flags |= ActionRecord::kStarted;
        if (t < 1 && now + kTimeEpsilon < s.end) {
            update(part, float((now - s.begin) / s.partDuration));
            return;
        }
        update(part, 1);
        r.flags &= uint8_t(~ActionRecord::kStarted);
        const uint32_t next = s.part + part.size;
        s.part = next < r.size ? next : 0;
        s.begin = s.end;
        s.partDuration = s.part != 0 ? (&r)[s.part].duration : 0;
        s.end = s.begin + s.partDuration;
    }
}

void ActionStepper::startSpawn(ActionRecord& r) {
    for (ActionRecord* p = r.firstPart(); p != r.end(); p = p->end()) start(*p);
}

void ActionStepper::updateSpawn(ActionRecord& r, float t) {
    const double now = double(t) * r.duration;
    for (ActionRecord* p = r.firstPart(); p != r.end() && !stopped(); p = p->end()) {
        if ((p->flags & ActionRecord::kDone) != 0) continue;
        const double d = p->duration;
        const bool done = t >= 1 || now + kTimeEpsilon >= d;
        update(*p, done ? 1.0f : float(now / d));
        if (done) p->flags |= ActionRecord::kDone;
    }
}

void ActionStepper::updateRepeat(ActionRecord& r, float t) {
    RepeatData& rep = r.repeat;
    ActionRecord& inner = *r.firstPart();
    const double now = double(t) * r.duration;
    const double d = inner.duration;
    while (rep.count < rep.times && !stopped()) {
        if ((r.flags & ActionRecord::kStarted) == 0) start(inner);
        r.flags |= ActionRecord::kStarted;
        const double end = d * (rep.count + 1);
        if (t < 1 && now + kTimeEpsilon < end) {
            update(inner, float((now - d * rep.count) / d));
            return;
        }
        update(inner, 1);
        ++rep.count;
        r.flags &= uint8_t(~ActionRecord::kStarted);
    }
}

// Fires once per start, however often a spawn or sequence updates it. The function belongs to
// the running action, which its node keeps until the step ends, even if the call stops it.
void ActionStepper::fire(ActionRecord& r) {
    if ((r.flags & ActionRecord::kFired) != 0 || stopped()) return;
    r.flags |= ActionRecord::kFired;
    (*r.instant.fn)(&node_);
}

void ActionStepper::showFrame(ActionRecord& r, float t) {
    const auto& pictures = *r.animate.pictures;
    if (r.animate.sprite == nullptr || pictures.empty()) return;
    const size_t n = pictures.size();
    // A hair of slack so a frame boundary reached by summed frame times switches on time.
    auto i = size_t(std::fmax(0.0f, t * float(n) + 1e-4f));
    r.animate.sprite->setTexture(pictures[std::min(i, n - 1)]);
}

}  // namespace eng
