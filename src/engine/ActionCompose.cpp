// Actions made of other actions: sequence, spawn, repeat, repeat forever and the eases.
#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Node.h"

namespace eng {

namespace {

constexpr double kTimeEpsilon = 1e-6;

float totalDuration(const std::vector<FiniteActionPtr>& parts) {
    float sum = 0;
    for (auto& p : parts) sum += p->duration();
    return sum;
}

float longestDuration(const std::vector<FiniteActionPtr>& parts) {
    float m = 0;
    for (auto& p : parts) m = std::max(m, p->duration());
    return m;
}

std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> parts) {
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    return parts;
}

// Each part starts when the one before it ends, so time left over from one part goes to the
// next (exactly), and a part is started only then (a move by starts from where the last ended).
class Sequence final : public FiniteAction {
  public:
    explicit Sequence(std::vector<FiniteActionPtr> parts)
        : FiniteAction(totalDuration(parts)), parts_(std::move(parts)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        current_ = 0;
        started_ = false;
        begin_ = 0;
        settle();
    }
    void update(float t) override {
        double now = double(t) * duration_;
        while (part_ != nullptr && target_ != nullptr) {
            // The parts live as long as the sequence, which the node keeps alive while it steps
            // even when a callback stops it.
            if (!started_) part_->start(target_);
            started_ = true;
            if (t < 1 && now + kTimeEpsilon < end_) {
                part_->update(float((now - begin_) / partDuration_));
                return;
            }
            part_->update(1);
            begin_ = end_;
            ++current_;
            started_ = false;
            settle();
        }
    }

  private:
    // The current part and where it ends, kept here so a step reads neither the list nor the
    // part's own fields before calling it.
    void settle() {
        part_ = current_ < parts_.size() ? parts_[current_].get() : nullptr;
        partDuration_ = part_ != nullptr ? part_->duration() : 0;
        end_ = begin_ + partDuration_;
    }

    std::vector<FiniteActionPtr> parts_;
    size_t current_ = 0;
    bool started_ = false;
    double begin_ = 0;
    FiniteAction* part_ = nullptr;
    double partDuration_ = 0;
    double end_ = 0;
};

class Spawn : public FiniteAction {
  public:
    explicit Spawn(std::vector<FiniteActionPtr> parts)
        : FiniteAction(longestDuration(parts)), parts_(std::move(parts)), done_(parts_.size()) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        std::fill(done_.begin(), done_.end(), false);
        for (auto& p : parts_) p->start(target);
    }
    void update(float t) override {
        double now = double(t) * duration_;
        for (size_t i = 0; i < parts_.size() && target_ != nullptr; ++i) {
            if (done_[i]) continue;
            FiniteAction* part = parts_[i].get();
            double d = part->duration();
            bool finished = t >= 1 || now + kTimeEpsilon >= d;
            part->update(finished ? 1.0f : float(now / d));
            done_[i] = finished;
        }
    }

  private:
    std::vector<FiniteActionPtr> parts_;
    std::vector<bool> done_;
};

class Repeat : public FiniteAction {
  public:
    Repeat(FiniteActionPtr inner, int times)
        : FiniteAction(inner->duration() * float(std::max(0, times))),
          inner_(std::move(inner)),
          times_(std::max(0, times)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        count_ = 0;
        started_ = false;
    }
    void update(float t) override {
        double now = double(t) * duration_;
        double d = inner_->duration();
        while (count_ < times_ && target_ != nullptr) {
            if (!started_) inner_->start(target_);
            started_ = true;
            double end = d * (count_ + 1);
            if (t < 1 && now + kTimeEpsilon < end) {
                inner_->update(float((now - d * count_) / d));
                return;
            }
            inner_->update(1);
            ++count_;
            started_ = false;
        }
    }

  private:
    FiniteActionPtr inner_;
    int times_;
    int count_ = 0;
    bool started_ = false;
};

class RepeatForever final : public Action {
  public:
    explicit RepeatForever(FiniteActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* target) override {
        Action::start(target);
        inner_->start(target);
    }
    void step(float dt) override {
        if (target_ == nullptr) return;
        inner_->step(dt);
        // Carry the time past the end into the next round; an instant inner runs once a frame.
        for (int guard = 0; guard < 1000 && target_ != nullptr && inner_->finished(); ++guard) {
            double over = inner_->elapsed() - inner_->duration();
            inner_->start(target_);
            if (inner_->duration() <= 0 || over <= kTimeEpsilon) return;
            inner_->step(float(over));
        }
    }
    bool isDone() const override { return false; }

  private:
    FiniteActionPtr inner_;
};

class Ease : public FiniteAction {
  public:
    enum class Kind { In, Out, BackOut };
    Ease(FiniteActionPtr inner, Kind kind, float rate)
        : FiniteAction(inner->duration()), inner_(std::move(inner)), kind_(kind), rate_(rate) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        inner_->start(target);
    }
    void update(float t) override {
        if (target_ != nullptr) inner_->update(curve(t));
    }

  private:
    float curve(float t) const {
        switch (kind_) {
            case Kind::In:
                return std::pow(t, rate_);
            case Kind::Out:
                return std::pow(t, 1.0f / rate_);
            case Kind::BackOut:
                break;
        }
        const float s = 1.70158f;
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    FiniteActionPtr inner_;
    Kind kind_;
    float rate_;
};

}  // namespace

namespace act {

FiniteActionPtr sequence(std::vector<FiniteActionPtr> actions) {
    return std::make_shared<Sequence>(withoutNulls(std::move(actions)));
}
FiniteActionPtr spawn(std::vector<FiniteActionPtr> actions) {
    return std::make_shared<Spawn>(withoutNulls(std::move(actions)));
}
FiniteActionPtr repeat(FiniteActionPtr a, int times) {
    if (!a) return delay(0);
    return std::make_shared<Repeat>(std::move(a), times);
}
ActionPtr repeatForever(FiniteActionPtr a) {
    if (!a) return nullptr;
    return std::make_shared<RepeatForever>(std::move(a));
}
FiniteActionPtr easeIn(FiniteActionPtr a, float rate) {
    if (!a) return delay(0);
    return std::make_shared<Ease>(std::move(a), Ease::Kind::In, rate);
}
FiniteActionPtr easeOut(FiniteActionPtr a, float rate) {
    if (!a) return delay(0);
    return std::make_shared<Ease>(std::move(a), Ease::Kind::Out, rate);
}
FiniteActionPtr easeBackOut(FiniteActionPtr a) {
    if (!a) return delay(0);
    return std::make_shared<Ease>(std::move(a), Ease::Kind::BackOut, 0);
}

}  // namespace act

}  // namespace eng
