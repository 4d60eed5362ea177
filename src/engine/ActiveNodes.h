#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Node;

// The nodes of one scene that have actions or scheduled callbacks, kept in draw order (depth
// first, as the tree draws), so a frame steps only them instead of walking the whole tree.
//
// A frame keeps the order a walk of the tree at its start would give: a node that joins the
// scene during the frame is not stepped until the next one, and a node of the frame's tree that
// gains work during the frame is stepped when its turn comes after the current one. Nodes taken
// out of the tree during a frame are kept alive until the frame ends.
class ActiveNodes {
  public:
    ActiveNodes() = default;
    ~ActiveNodes();
    ActiveNodes(const ActiveNodes&) = delete;
    ActiveNodes& operator=(const ActiveNodes&) = delete;

    // A running node of this scene that has (or just got) actions or callbacks.
    void add(Node* node);
    // The node left the scene: it is skipped from now on.
    void remove(Node* node);
    // A node of this list got a scheduled callback: the callbacks phase runs again.
    void timerAdded() { anyTimers_ = true; }
    // A listed node ran out of work: the list drops it when the frame ends.
    void mayBeIdle() { idle_ = true; }
    // Children changed their draw order: the list is sorted again before the next frame.
    void orderChanged() { unsorted_ = true; }
    // Keeps a node taken out of the tree during a frame alive until the frame ends.
    void keepUntilFrameEnds(std::shared_ptr<Node> node);

    // One frame, in four calls: begin, each phase, then end. Every scene of a frame begins with
    // the same step, taken from advanceStep().
    void beginFrame(uint64_t step);
    void stepActions(float dt);
    void stepTimers(float dt);
    void endFrame();
    bool inFrame() const { return inFrame_; }
    size_t size() const { return nodes_.size(); }
    // The soonest Node::secondsUntilDue of the listed nodes (infinity for none).
    double secondsUntilDue() const;

    // The frame counter all scenes share; a node remembers its value when it enters, and is
    // stepped only by frames that began after that.
    static uint64_t currentStep() { return step_; }
    static uint64_t advanceStep() { return ++step_; }

  private:
    template <class Step>
    void eachEligible(Step step);
    size_t insertionPoint(const Node* node) const;
    void prefetchAhead(size_t at) const;
    void compact();

    std::vector<Node*> nodes_;  // draw order; null where a node left during a frame
    std::vector<std::shared_ptr<Node>> keptAlive_;
    size_t cursor_ = 0;  // the node being stepped during a phase
    uint64_t frameStep_ = 0;
    bool inFrame_ = false;
    bool unsorted_ = false;
    bool anyTimers_ = false;  // false when no listed node has callbacks (the phase is skipped)
    bool idle_ = false;       // a node may have left or run out of work since the last compact
    static uint64_t step_;
};

// True when `a` is drawn before `b` in the tree they share (an ancestor before its descendants,
// siblings by z order, then by insertion order).
bool drawsBefore(const Node* a, const Node* b);

}  // namespace eng
