/*
 * Builds actions as flat arrays of records in preorder, head first and then the records of each
 * part. A composite copies its parts' records and also keeps the parts themselves alive.
 */
#include "engine/ActionBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

ActionRecord ActionBuilder::record(ActionKind kind, float duration) {
    ActionRecord r;
    r.kind = kind;
    r.duration = std::max(0.0f, duration);
    return r;
}

FiniteActionPtr ActionBuilder::leaf(const ActionRecord& record, std::shared_ptr<const void> owned) {
    auto a = std::make_shared<FiniteAction>(Action::Key());
    a->records_.append(&record, &record + 1);
    a->owned_ = std::move(owned);
    return a;
}

FiniteActionPtr ActionBuilder::composite(const ActionRecord& head,
                                         const std::vector<FiniteActionPtr>& parts) {
    auto a = std::make_shared<FiniteAction>(Action::Key());
    // Counts the head plus all nested records: a sequence of two simple actions has 3, and a
    // repeat around that sequence has 4. The limit must be checked before the total is narrowed to
    // 16 bits below.
    size_t total = 1;
    for (const auto& p : parts) total += p->records().size();
    if (total > ActionRecord::kMaxSize) {
        throw std::length_error("an action made of more than 65535 actions");
    }
    a->records_.reserve(total);
    a->parts_.reserve(parts.size());
    a->records_.append(&head, &head + 1);
    for (const auto& p : parts) {
        const auto& r = p->records();
        a->records_.append(r.data(), r.data() + r.size());
        // The copied records may still point to callbacks or other data owned by the part, so the
        // part must live as long as this action.
        a->parts_.push_back(p);
    }
    a->records_[0].size = static_cast<uint16_t>(total);
    return a;
}

ActionPtr ActionBuilder::forever(FiniteActionPtr inner) {
    auto a = std::make_shared<Action>(Action::Key());
    const auto& r = inner->records();
    a->records_.reserve(r.size());
    a->records_.append(r.data(), r.data() + r.size());
    // Repeating for ever adds no record of its own; it only flags the copied head, so the inner
    // action stays unchanged and can be used elsewhere.
    a->records_[0].flags |= ActionRecord::kForever;
    a->owned_ = std::move(inner);
    return a;
}

}  // namespace eng
