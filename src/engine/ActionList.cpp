#include "engine/ActionList.h"

#include "engine/Action.h"
#include "engine/ActionStepper.h"

namespace eng {

template <class Fn>
bool ActionList::eachLive(const Runs& runs, Fn fn) {
    size_t first = 0;
    for (size_t run = 0; run < runs.actions.size(); ++run) {
        const ActionRecord& head = runs.records[first];
        if ((head.flags & ActionRecord::kStopped) == 0 && fn(first, run)) return true;
        first += head.size;
    }
    return false;
}

void ActionList::run(std::shared_ptr<Action> action, Node& node) {
    // Settled steps append to the block; during a step the run waits (the block stays put).
    Runs& to = busy_ ? waiting_ : runs_;
    const auto& code = action->records();
    const size_t first = to.records.size();
    to.records.insert(to.records.end(), code.begin(), code.end());
    to.actions.push_back(std::move(action));
    ++live_;
    ActionStepper(node, to.records.data() + first).start();
}

// During a step a stopped run stays where it is, flagged, until the step ends.
void ActionList::flag(Runs& runs, size_t first) {
    runs.records[first].flags |= ActionRecord::kStopped;
    anyStopped_ = true;
    --live_;
}

void ActionList::erase(Runs& runs, size_t first, size_t run) {
    const auto begin = runs.records.begin() + static_cast<std::ptrdiff_t>(first);
    runs.records.erase(begin, begin + runs.records[first].size);
    runs.actions.erase(runs.actions.begin() + static_cast<std::ptrdiff_t>(run));
    --live_;
}

void ActionList::stopAll() {
    if (busy_) {
        eachLive(runs_, [this](size_t first, size_t) {
            flag(runs_, first);
            return false;
        });
    } else {
        live_ -= static_cast<uint32_t>(runs_.actions.size());
        Runs old;
        std::swap(old, runs_);
    }
    live_ -= static_cast<uint32_t>(waiting_.actions.size());
    Runs old;
    std::swap(old, waiting_);
}

void ActionList::stop(const Action* action) {
    if (action == nullptr) return;
    auto match = [&](Runs& runs, bool inStep) {
        return eachLive(runs, [&](size_t first, size_t run) {
            if (runs.actions[run].get() != action) return false;
            if (inStep) {
                flag(runs, first);
            } else {
                erase(runs, first, run);
            }
            return true;
        });
    };
    if (match(runs_, busy_)) return;
    match(waiting_, false);
}

Action* ActionList::byTag(int tag) const {
    Action* found = nullptr;
    auto look = [&](const Runs& runs) {
        return eachLive(runs, [&](size_t, size_t run) {
            if (runs.actions[run]->tag() != tag) return false;
            found = runs.actions[run].get();
            return true;
        });
    };
    if (!look(runs_)) look(waiting_);
    return found;
}

bool ActionList::step(Node& node, float dt) {
    if (runs_.records.empty() || busy_) return false;
    busy_ = true;
    ActionRecord* begin = runs_.records.data();
    const size_t ended = ActionStepper::stepAll(node, begin, begin + runs_.records.size(), dt);
    live_ -= static_cast<uint32_t>(ended);
    busy_ = false;
    if (ended == 0 && !anyStopped_ && waiting_.actions.empty()) return false;
    settle();
    return live_ == 0;
}

// Drops the runs that stopped or finished (and with them their actions) and appends the ones
// that were run during the step.
void ActionList::settle() {
    anyStopped_ = false;
    Runs kept;
    kept.records.reserve(runs_.records.size() + waiting_.records.size());
    eachLive(runs_, [&](size_t first, size_t run) {
        const auto begin = runs_.records.begin() + static_cast<std::ptrdiff_t>(first);
        kept.records.insert(kept.records.end(), begin, begin + begin->size);
        kept.actions.push_back(std::move(runs_.actions[run]));
        return false;
    });
    kept.records.insert(kept.records.end(), waiting_.records.begin(), waiting_.records.end());
    for (auto& a : waiting_.actions) kept.actions.push_back(std::move(a));
    std::swap(kept, runs_);
    waiting_ = Runs();
}

}  // namespace eng
