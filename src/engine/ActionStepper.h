#pragma once
#include <cstddef>

#include "engine/ActionRecord.h"

namespace eng {

class Node;

// Runs the records of one running action on its node: a switch on each record's kind, no
// virtual calls and no allocation. A run stops at once when its first record is flagged
// stopped (by a callback inside it, or by anyone the callback calls).
class ActionStepper {
  public:
    ActionStepper(Node& node, ActionRecord* run) : node_(node), run_(run) {}

    // Puts the run in its starting state (a move by starts from where the node is now).
    void start() { start(*run_); }
    // Advances the run by dt seconds of frame time; true when it has reached its end.
    bool step(float dt);

    // Steps every run in [begin, end) that is not stopped; a run that reaches its end is
    // flagged stopped. Returns how many did.
    static size_t stepAll(Node& node, ActionRecord* begin, ActionRecord* end, float dt);

  private:
    bool stopped() const { return (run_->flags & ActionRecord::kStopped) != 0; }
    void start(ActionRecord& r);
    void apply(ActionRecord* r, float t);
    void update(ActionRecord& r, float t);
    void updateOther(ActionRecord& r, float t);
    bool stepByTime(ActionRecord& r, float dt);
    void stepForever(ActionRecord& inner, float dt);
    void startSequence(ActionRecord& r);
    void updateSequence(ActionRecord& r, float t);
    void startSpawn(ActionRecord& r);
    void updateSpawn(ActionRecord& r, float t);
    void updateRepeat(ActionRecord& r, float t);
    void startMotion(ActionRecord& r);
    void fire(ActionRecord& r);
    void showFrame(ActionRecord& r, float t);

    Node& node_;
    ActionRecord* run_;
};

}  // namespace eng
