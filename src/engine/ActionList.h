#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ActionRecords.h"
#include "engine/ActionStepper.h"

namespace eng {

class Action;
class Node;

// The actions running on one node: their records in one contiguous block, run after run, each
// run's tree in preorder, stepped by ActionStepper.
//
// While a step runs, the block neither grows nor shrinks, so the stepper's pointers stay valid
// whatever a callback does: a stopped run is only flagged (and keeps its action, which owns the
// callback being called, alive), and an action run meanwhile waits in a side list. Both are
// settled when the step ends; the new actions are stepped from the next frame.
class ActionList {
  public:
    ActionList() = default;
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    // Starts `action` on `node` (reading what it starts from, such as the node's position).
    void run(std::shared_ptr<Action> action, Node& node);
    void stopAll();
    void stop(const Action* action);
    Action* byTag(int tag) const;
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    // Steps every run by dt seconds; true when the list became empty.
    bool step(Node& node, float dt) {
        if (runs_.records.empty() || busy_) return false;
        busy_ = true;
        ActionRecord* begin = runs_.records.data();
        const size_t ended = ActionStepper::stepAll(node, begin, begin + runs_.records.size(), dt);
        live_ -= static_cast<uint32_t>(ended);
        busy_ = false;
        if (ended == 0 && !anyStopped_ && !anyWaiting_) return false;
        settle();
        return live_ == 0;
    }

  private:
    // Two small running actions (a move and a turn, say) fit beside the node.
    static constexpr size_t kInlineRecords = 5;
    template <size_t Inline>
    struct Runs {
        ActionRecords<Inline> records;
        std::vector<std::shared_ptr<Action>> actions;  // one per run, in order
    };
    // Calls fn(index of its first record, index of the run) for each run not stopped, until fn
    // returns true.
    template <class R, class Fn>
    static bool eachLive(const R& runs, Fn fn);
    template <class R>
    void flag(R& runs, size_t first);
    template <class R>
    void erase(R& runs, size_t first, size_t run);
    template <class R>
    bool stopIn(R& runs, const Action* action, bool inStep);
    template <class R>
    Action* findTag(const R& runs, int tag) const;
    void settle();

    // What a frame reads comes first.
    uint32_t live_ = 0;  // runs neither stopped nor finished, waiting ones included
    bool busy_ = false;
    bool anyStopped_ = false;  // a run was flagged during the step
    bool anyWaiting_ = false;  // an action was run during the step
    Runs<kInlineRecords> runs_;
    Runs<0> waiting_;
};

}  // namespace eng
