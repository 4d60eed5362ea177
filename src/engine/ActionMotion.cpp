// The actions that move, turn, scale, fade and tint a node, and frame animation.
#include <cmath>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Truncates like the usual 2D engines do, clamped to the byte range.
uint8_t toByte(float v) {
    return uint8_t(std::fmin(255.0f, std::fmax(0.0f, v)));
}

class MoveBy : public FiniteAction {
  public:
    MoveBy(float d, Vec2 delta, bool absolute)
        : FiniteAction(d), delta_(delta), to_(delta), abs_(absolute) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
        if (abs_) delta_ = to_ - from_;
    }
    void update(float t) override {
        if (target_ != nullptr) target_->setPosition(from_ + delta_ * t);
    }

  private:
    Vec2 from_, delta_, to_;
    bool abs_;
};

// Parabolic hops: height x 4 x f x (1 - f) with f the fraction of the current hop.
class JumpBy : public FiniteAction {
  public:
    JumpBy(float d, Vec2 delta, float height, int jumps, bool absolute)
        : FiniteAction(d),
          delta_(delta),
          to_(delta),
          height_(height),
          jumps_(jumps),
          abs_(absolute) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
        if (abs_) delta_ = to_ - from_;
    }
    void update(float t) override {
        if (target_ == nullptr) return;
        float frac = std::fmod(t * float(jumps_), 1.0f);
        float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
        target_->setPosition(from_ + Vec2(delta_.x * t, y));
    }

  private:
    Vec2 from_, delta_, to_;
    float height_;
    int jumps_;
    bool abs_;
};

float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

class BezierTo : public FiniteAction {
  public:
    BezierTo(float d, const BezierConfig& c) : FiniteAction(d), cfg_(c) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->position();
    }
    void update(float t) override {
        if (target_ == nullptr) return;
        target_->setPosition(cubic(from_.x, cfg_.control1.x, cfg_.control2.x, cfg_.end.x, t),
                             cubic(from_.y, cfg_.control1.y, cfg_.control2.y, cfg_.end.y, t));
    }

  private:
    BezierConfig cfg_;
    Vec2 from_;
};

class ScaleTo : public FiniteAction {
  public:
    ScaleTo(float d, float sx, float sy, bool relative)
        : FiniteAction(d), byX_(sx), byY_(sy), rel_(relative) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
        toX_ = rel_ ? fromX_ * byX_ : byX_;
        toY_ = rel_ ? fromY_ * byY_ : byY_;
    }
    void update(float t) override {
        if (target_ == nullptr) return;
        target_->setScaleX(lerp(fromX_, toX_, t));
        target_->setScaleY(lerp(fromY_, toY_, t));
    }

  private:
    float byX_, byY_, fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    bool rel_;
};

class RotateTo : public FiniteAction {
  public:
    RotateTo(float d, float angle, bool relative)
        : FiniteAction(d), angle_(angle), rel_(relative) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->rotation();
        if (rel_) {
            diff_ = angle_;
            return;
        }
        // The short way round, from the start angle folded into one turn.
        from_ = std::fmod(from_, 360.0f);
        diff_ = angle_ - from_;
        if (diff_ > 180) diff_ -= 360;
        if (diff_ < -180) diff_ += 360;
    }
    void update(float t) override {
        if (target_ != nullptr) target_->setRotation(from_ + diff_ * t);
    }

  private:
    float angle_, from_ = 0, diff_ = 0;
    bool rel_;
};

class FadeTo : public FiniteAction {
  public:
    // from < 0: start at the node's opacity.
    FadeTo(float d, float from, float to) : FiniteAction(d), fixedFrom_(from), to_(to) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = fixedFrom_ >= 0 ? fixedFrom_ : float(target->opacity());
    }
    void update(float t) override {
        if (target_ != nullptr) target_->setOpacity(toByte(lerp(from_, to_, t)));
    }

  private:
    float fixedFrom_, to_, from_ = 255;
};

class TintTo : public FiniteAction {
  public:
    TintTo(float d, Color3 c) : FiniteAction(d), to_(c) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->color();
    }
    void update(float t) override {
        if (target_ == nullptr) return;
        target_->setColor({toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)),
                           toByte(lerp(from_.b, to_.b, t))});
    }

  private:
    Color3 to_, from_;
};

class Delay : public FiniteAction {
  public:
    explicit Delay(float d) : FiniteAction(d) {}
    void update(float) override {}
};

class Animate : public FiniteAction {
  public:
    Animate(std::vector<std::string> pictures, float delay)
        : FiniteAction(delay * float(pictures.size())), pictures_(std::move(pictures)) {}
    void update(float t) override {
        auto* sprite = dynamic_cast<Sprite*>(target_);
        if (sprite == nullptr || pictures_.empty()) return;
        size_t n = pictures_.size();
        // A hair of slack so a frame boundary reached by summed frame times switches on time.
        auto i = size_t(std::fmax(0.0f, t * float(n) + 1e-4f));
        sprite->setTexture(pictures_[std::min(i, n - 1)]);
    }

  private:
    std::vector<std::string> pictures_;
};

}  // namespace

namespace act {

FiniteActionPtr moveTo(float d, Vec2 p) {
    return std::make_shared<MoveBy>(d, p, true);
}
FiniteActionPtr moveBy(float d, Vec2 delta) {
    return std::make_shared<MoveBy>(d, delta, false);
}
FiniteActionPtr jumpTo(float d, Vec2 p, float height, int jumps) {
    return std::make_shared<JumpBy>(d, p, height, jumps, true);
}
FiniteActionPtr jumpBy(float d, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(d, delta, height, jumps, false);
}
FiniteActionPtr bezierTo(float d, const BezierConfig& c) {
    return std::make_shared<BezierTo>(d, c);
}
FiniteActionPtr scaleTo(float d, float s) {
    return std::make_shared<ScaleTo>(d, s, s, false);
}
FiniteActionPtr scaleTo(float d, float sx, float sy) {
    return std::make_shared<ScaleTo>(d, sx, sy, false);
}
FiniteActionPtr scaleBy(float d, float s) {
    return std::make_shared<ScaleTo>(d, s, s, true);
}
FiniteActionPtr rotateTo(float d, float degrees) {
    return std::make_shared<RotateTo>(d, degrees, false);
}
FiniteActionPtr rotateBy(float d, float degrees) {
    return std::make_shared<RotateTo>(d, degrees, true);
}
FiniteActionPtr fadeIn(float d) {
    return std::make_shared<FadeTo>(d, 0.0f, 255.0f);
}
FiniteActionPtr fadeOut(float d) {
    return std::make_shared<FadeTo>(d, 255.0f, 0.0f);
}
FiniteActionPtr fadeTo(float d, uint8_t opacity) {
    return std::make_shared<FadeTo>(d, -1.0f, float(opacity));
}
FiniteActionPtr tintTo(float d, Color3 c) {
    return std::make_shared<TintTo>(d, c);
}
FiniteActionPtr delay(float d) {
    return std::make_shared<Delay>(d);
}
FiniteActionPtr animate(std::vector<std::string> pictures, float delayPerFrame) {
    return std::make_shared<Animate>(std::move(pictures), delayPerFrame);
}

}  // namespace act

}  // namespace eng
