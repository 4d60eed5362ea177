// Actions made of other actions: sequence, spawn, repeat, repeat forever and the eases.
#include <algorithm>
#include <utility>

#include "engine/Action.h"
#include "engine/ActionBuilder.h"

namespace eng {

namespace {

// Lets callers pass null for an optional part; the order of the remaining parts is kept.
std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> parts) {
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    return parts;
}

FiniteActionPtr ease(FiniteActionPtr a, EaseKind kind, float rate) {
    // A null action becomes a zero-length delay, so the result can still be placed in a sequence.
    if (!a) return act::delay(0);
    // The ease keeps the inner action's duration. It is read here, before the pointer is moved
    // from below.
    ActionRecord r = ActionBuilder::record(ActionKind::Ease, a->duration());
    r.ease = EaseData{rate, kind};
    return ActionBuilder::composite(r, {std::move(a)});
}

}  // namespace

namespace act {

FiniteActionPtr sequence(std::vector<FiniteActionPtr> actions) {
    auto parts = withoutNulls(std::move(actions));
    float sum = 0;
    // Parts of 0.5, 1 and 0.25 seconds give 1.75; with no parts left the sequence lasts 0.
    for (auto& p : parts) sum += p->duration();
    return ActionBuilder::composite(ActionBuilder::record(ActionKind::Sequence, sum), parts);
}
FiniteActionPtr spawn(std::vector<FiniteActionPtr> actions) {
    auto parts = withoutNulls(std::move(actions));
    float longest = 0;
    // Parts run side by side, so the same three would last 1 second, the longest of them.
    for (auto& p : parts) longest = std::max(longest, p->duration());
    return ActionBuilder::composite(ActionBuilder::record(ActionKind::Spawn, longest), parts);
}
FiniteActionPtr repeat(FiniteActionPtr a, int times) {
    if (!a) return delay(0);
    // A negative count is treated as 0, which also keeps the duration from going negative. Three
    // runs of a 2 second action last 6 seconds.
    const int n = std::max(0, times);
    ActionRecord r = ActionBuilder::record(ActionKind::Repeat, a->duration() * float(n));
    r.repeat = RepeatData{n, 0};
    return ActionBuilder::composite(r, {std::move(a)});
}
ActionPtr repeatForever(FiniteActionPtr a) {
    // Unlike repeat and the eases, null stays null here, so the caller has to expect an empty
    // pointer.
    if (!a) return nullptr;
    return ActionBuilder::forever(std::move(a));
}
FiniteActionPtr easeIn(FiniteActionPtr a, float rate) {
    return ease(std::move(a), EaseKind::In, rate);
}
FiniteActionPtr easeOut(FiniteActionPtr a, float rate) {
    return ease(std::move(a), EaseKind::Out, rate);
}
FiniteActionPtr easeBackOut(FiniteActionPtr a) {
    return ease(std::move(a), EaseKind::BackOut, 0);
}

}  // namespace act

}  // namespace eng
