// Actions that happen at once: callbacks, show, hide, remove and place.
#include <memory>

#include "engine/Action.h"
#include "engine/ActionBuilder.h"
#include "engine/Node.h"

namespace eng {

namespace {

// Fires once per start, however often a spawn or sequence updates it.
FiniteActionPtr instant(std::function<void(Node*)> fn) {
    auto owned = std::make_shared<const std::function<void(Node*)>>(std::move(fn));
    ActionRecord r = ActionBuilder::record(ActionKind::Instant, 0);
    r.instant = InstantData{owned.get()};
    return ActionBuilder::leaf(r, owned);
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
