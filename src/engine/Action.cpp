/*
 * Stores the target on start and clears it on stop; a finite action also resets its elapsed time
 * on start.
 */
#include "engine/Action.h"

#include <algorithm>

namespace eng {

Action::~Action() = default;

void Action::start(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

FiniteAction::FiniteAction(float duration) : duration_(std::max(0.0f, duration)) {}

void FiniteAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    first_ = true;
}

}  // namespace eng
