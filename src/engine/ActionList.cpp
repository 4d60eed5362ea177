/*
 * Holds a node's running actions as two parallel lists: the records of all runs laid end to end,
 * and one action handle per run. The size in a run's head record leads to the next run, so both
 * lists must stay in the same order. While busy_ is set, new runs collect in waiting_ and stopped
 * ones are only flagged; settle then removes the flagged runs and appends the waiting ones. live_
 * goes up when a run is added and down as soon as it is stopped.
 */
#include "engine/ActionList.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ActionStepper.h"

namespace eng {

template <class R, class Fn>
bool ActionList::eachLive(const R& runs, Fn fn) {
    // With runs of 3 and 1 records the heads are at 0 and 3. The size is read after fn returns, so
    // a callback that erases the run must return true to end the walk.
    size_t first = 0;
    for (size_t run = 0; run < runs.actions.size(); ++run) {
        const ActionRecord& head = runs.records[first];
        if ((head.flags & ActionRecord::kStopped) == 0 && fn(first, run)) return true;
        first += head.size;
    }
    return false;
}

void ActionList::run(std::shared_ptr<Action> action, Node& node) {
    const ActionRecord* code = action->records().data();
    const ActionRecord* codeEnd = code + action->records().size();
    // During a step the run waits, so the block being stepped stays put.
    if (busy_) {
        // The offset is taken before the append and made into a pointer only afterwards, because
        // the append may move the buffer.
        const size_t first = waiting_.records.size();
        waiting_.records.append(code, codeEnd);
        waiting_.actions.push_back(std::move(action));
        anyWaiting_ = true;
        ++live_;
        ActionStepper(node, waiting_.records.data() + first).start();
        return;
    }
    const size_t first = runs_.records.size();
    runs_.records.append(code, codeEnd);
    runs_.actions.push_back(std::move(action));
    ++live_;
    ActionStepper(node, runs_.records.data() + first).start();
}

// During a step a stopped run stays where it is, flagged, until the step ends.
template <class R>
void ActionList::flag(R& runs, size_t first) {
    // The head keeps its size, so walks can still step over the flagged run. It leaves live_ here,
    // and settle must not subtract it again.
    runs.records[first].flags |= ActionRecord::kStopped;
    anyStopped_ = true;
    --live_;
}

template <class R>
void ActionList::erase(R& runs, size_t first, size_t run) {
    // Closes the gap at once and shifts the offsets of later runs, so this must not be used on
    // runs_ during a step.
    runs.records.erase(first, runs.records[first].size);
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
        // Subtracting the full count relies on no run still being flagged, since flagged runs have
        // already left live_.
        live_ -= static_cast<uint32_t>(runs_.actions.size());
        runs_.records.clear();
        // The swap empties the list first; the old handles are released when this vector goes out
        // of scope.
        std::vector<std::shared_ptr<Action>> old;
        old.swap(runs_.actions);
    }
    live_ -= static_cast<uint32_t>(waiting_.actions.size());
    waiting_.records.clear();
    std::vector<std::shared_ptr<Action>> old;
    old.swap(waiting_.actions);
}

// Stops only the first live run of the action, so an action running twice on the node needs two
// calls.
template <class R>
bool ActionList::stopIn(R& runs, const Action* action, bool inStep) {
    return eachLive(runs, [&](size_t first, size_t run) {
        if (runs.actions[run].get() != action) return false;
        if (inStep) {
            flag(runs, first);
        } else {
            erase(runs, first, run);
        }
        return true;
    });
}

void ActionList::stop(const Action* action) {
    if (action == nullptr) return;
    if (stopIn(runs_, action, busy_)) return;
    // Waiting runs are not being stepped, so they can be erased even while busy_ is set.
    stopIn(waiting_, action, false);
}

// Runs already flagged as stopped are not found, even though their handles stay until settle.
template <class R>
Action* ActionList::findTag(const R& runs, int tag) const {
    Action* found = nullptr;
    eachLive(runs, [&](size_t, size_t run) {
        if (runs.actions[run]->tag() != tag) return false;
        found = runs.actions[run].get();
        return true;
    });
    return found;
}

Action* ActionList::byTag(int tag) const {
    Action* found = findTag(runs_, tag);
    return found != nullptr ? found : findTag(waiting_, tag);
}

// Drops the runs that stopped or finished (and with them their actions) and appends the ones
// that were run during the step.
void ActionList::settle() {
    anyStopped_ = false;
    anyWaiting_ = false;
    // The actions of dropped runs move behind the kept ones and are freed last, when the list is
    // whole again.
    auto& actions = runs_.actions;
    const size_t runs = actions.size();
    size_t kept = 0;
    size_t first = 0;
    for (size_t run = 0; run < runs; ++run) {
        const ActionRecord& head = runs_.records[first];
        if ((head.flags & ActionRecord::kStopped) != 0) {
            // The next run's records slide down to the same offset, so first must not advance
            // here.
            runs_.records.erase(first, head.size);
            continue;
        }
        first += head.size;
        // For handles A, B, C with B stopped, this leaves A, C, B and kept at 2, matching the
        // order of the remaining records.
        std::swap(actions[kept++], actions[run]);
    }
    runs_.records.append(waiting_.records.data(),
                         waiting_.records.data() + waiting_.records.size());
    waiting_.records.clear();
    const size_t waiting = waiting_.actions.size();
    for (auto& a : waiting_.actions) actions.push_back(std::move(a));
    waiting_.actions.clear();
    const auto firstDropped = actions.begin() + static_cast<std::ptrdiff_t>(kept);
    // Moves the waiting handles ahead of the dropped ones: A, C, B with D waiting becomes A, C, D,
    // B. The loop below then pops B, leaving the handles in line with the records.
    std::rotate(firstDropped, actions.begin() + static_cast<std::ptrdiff_t>(runs), actions.end());
    while (actions.size() > kept + waiting) actions.pop_back();
}

}  // namespace eng
