#include "engine/ActionBuilder.h"

#include <stdexcept>

namespace eng {

FiniteActionPtr ActionBuilder::leaf(const ActionRecord& record, std::shared_ptr<const void> owned) {
    FiniteActionPtr a(new FiniteAction);
    a->records_.push_back(record);
    if (owned) a->owned_.push_back(std::move(owned));
    return a;
}

FiniteActionPtr ActionBuilder::composite(const ActionRecord& head,
                                         const std::vector<FiniteActionPtr>& parts) {
    FiniteActionPtr a(new FiniteAction);
    a->records_.push_back(head);
    for (const auto& p : parts) {
        a->records_.insert(a->records_.end(), p->records().begin(), p->records().end());
        a->owned_.push_back(p);
    }
    if (a->records_.size() > ActionRecord::kMaxSize) {
        throw std::length_error("an action made of more than 65535 actions");
    }
    a->records_.front().size = static_cast<uint16_t>(a->records_.size());
    return a;
}

ActionPtr ActionBuilder::forever(FiniteActionPtr inner) {
    ActionPtr a(new Action);
    a->records_ = inner->records();
    a->records_.front().flags |= ActionRecord::kForever;
    a->owned_.push_back(std::move(inner));
    return a;
}

}  // namespace eng
