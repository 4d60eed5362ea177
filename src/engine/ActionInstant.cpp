// Actions that happen at once: callbacks, show, hide, remove and place.
#include "engine/Action.h"
#include "engine/Node.h"

namespace eng {

namespace {

// Fires once per start, however often a spawn or sequence updates it.
class Instant : public FiniteAction {
  public:
    explicit Instant(std::function<void(Node*)> fn) : FiniteAction(0), fn_(std::move(fn)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        fired_ = false;
    }
    void update(float) override {
        if (fired_ || target_ == nullptr) return;
        fired_ = true;
        auto fn = fn_;  // the call may drop the last reference to this action
        fn(target_);
    }

  private:
    std::function<void(Node*)> fn_;
    bool fired_ = false;
};

FiniteActionPtr instant(std::function<void(Node*)> fn) {
    return std::make_shared<Instant>(std::move(fn));
}

}  // namespace

namespace act {

FiniteActionPtr callFunc(std::function<void()> fn) {
    return instant([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}
FiniteActionPtr callFuncN(std::function<void(Node*)> fn) {
    return instant([fn = std::move(fn)](Node* n) {
        if (fn) fn(n);
    });
}
FiniteActionPtr show() {
    return instant([](Node* n) { n->setVisible(true); });
}
FiniteActionPtr hide() {
    return instant([](Node* n) { n->setVisible(false); });
}
FiniteActionPtr removeSelf() {
    return instant([](Node* n) { n->removeFromParent(); });
}
FiniteActionPtr place(Vec2 p) {
    return instant([p](Node* n) { n->setPosition(p); });
}

}  // namespace act

}  // namespace eng
