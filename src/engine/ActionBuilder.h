#pragma once
#include <memory>
#include <vector>

#include "engine/Action.h"

namespace eng {

// Makes actions from records: the factories' one way to build them.
struct ActionBuilder {
    // A fresh record of `kind` lasting `duration` seconds (never negative).
    static ActionRecord record(ActionKind kind, float duration);
    // A simple action; `owned` is what its record points to, if anything.
    static FiniteActionPtr leaf(const ActionRecord& record,
                                std::shared_ptr<const void> owned = nullptr);
    // `head` followed by the records of each part; its size counts them all.
    static FiniteActionPtr composite(const ActionRecord& head,
                                     const std::vector<FiniteActionPtr>& parts);
    static ActionPtr forever(FiniteActionPtr inner);
};

}  // namespace eng
