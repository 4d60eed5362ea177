#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ActionRecord.h"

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
    bool step(Node& node, float dt);

  private:
    struct Runs {
        std::vector<ActionRecord> records;
        std::vector<std::shared_ptr<Action>> actions;  // one per run, in order
    };
    // Calls fn(runs, index of its first record, index of the run) for each run not stopped.
    template <class Fn>
    static bool eachLive(const Runs& runs, Fn fn);
    void flag(Runs& runs, size_t first);
    void erase(Runs& runs, size_t first, size_t run);
    void settle();

    Runs runs_;
    uint32_t live_ = 0;  // runs neither stopped nor finished, waiting ones included
    bool busy_ = false;
    bool anyStopped_ = false;  // a run was flagged during the step
    Runs waiting_;
};

}  // namespace eng
