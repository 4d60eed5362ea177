#include "engine/ActiveNodes.h"

#include <algorithm>
#include <limits>

#include "engine/Node.h"

namespace eng {

uint64_t ActiveNodes::step_ = 0;

double ActiveNodes::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Node* n : nodes_) {
        if (n == nullptr) continue;
        due = std::min(due, n->secondsUntilDue());
        if (due <= 0) break;
    }
    return due;
}

namespace {

int depthOf(const Node* n) {
    int depth = 0;
    for (; n->parent() != nullptr; n = n->parent()) ++depth;
    return depth;
}

const Node* ancestorAt(const Node* n, int levelsUp) {
    for (; levelsUp > 0; --levelsUp) n = n->parent();
    return n;
}

}  // namespace

bool drawsBefore(const Node* a, const Node* b) {
    const int da = depthOf(a), db = depthOf(b);
    const Node* pa = ancestorAt(a, std::max(0, da - db));
    const Node* pb = ancestorAt(b, std::max(0, db - da));
    if (pa == pb) return da < db;  // an ancestor draws before its descendants
    while (pa->parent() != pb->parent()) {
        pa = pa->parent();
        pb = pb->parent();
    }
    if (pa->parent() == nullptr) return false;  // two trees: no order
    return pa->drawsBeforeSibling(*pb);
}

ActiveNodes::~ActiveNodes() {
    for (Node* n : nodes_) {
        if (n != nullptr) n->activeIn_ = nullptr;
    }
}

// After the last node that draws before it; most nodes that gain work are late in the tree.
size_t ActiveNodes::insertionPoint(const Node* node) const {
    for (size_t i = nodes_.size(); i > 0; --i) {
        const Node* n = nodes_[i - 1];
        if (n != nullptr && drawsBefore(n, node)) return i;
    }
    return 0;
}

void ActiveNodes::add(Node* node) {
    if (node->activeIn_ == this) return;
    if (node->activeIn_ != nullptr) node->activeIn_->remove(node);
    node->activeIn_ = this;
    if (!node->timers_.empty()) anyTimers_ = true;
    const size_t at = insertionPoint(node);
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), node);
    if (inFrame_ && at <= cursor_) ++cursor_;  // the node being stepped moved one along
}

void ActiveNodes::remove(Node* node) {
    if (node->activeIn_ != this) return;
    node->activeIn_ = nullptr;
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it == nodes_.end()) return;
    if (inFrame_) {
        *it = nullptr;
        idle_ = true;
        return;
    }
    nodes_.erase(it);
}

void ActiveNodes::keepUntilFrameEnds(std::shared_ptr<Node> node) {
    keptAlive_.push_back(std::move(node));
}

void ActiveNodes::beginFrame(uint64_t step) {
    frameStep_ = step;
    if (unsorted_) {
        compact();
        std::stable_sort(nodes_.begin(), nodes_.end(), drawsBefore);
        unsorted_ = false;
    }
    inFrame_ = true;
}

// Only nodes that were in the tree when the frame began take part in it.
template <class Step>
void ActiveNodes::eachEligible(Step step) {
    for (cursor_ = 0; cursor_ < nodes_.size(); ++cursor_) {
        Node* n = nodes_[cursor_];
        if (n == nullptr || !n->running_ || n->enteredStep_ >= frameStep_) continue;
        step(*n);
    }
}

// The listed nodes lie apart in memory and a step reads a few cache lines of each (its fields and
// the action records kept beside them): asking for the ones a few turns ahead early hides most
// of the wait for them.
void ActiveNodes::prefetchAhead(size_t at) const {
    constexpr size_t kAhead = 4, kLines = 6, kLine = 64;
    if (at + kAhead >= nodes_.size() || nodes_[at + kAhead] == nullptr) return;
    const char* p = reinterpret_cast<const char*>(nodes_[at + kAhead]);
    for (size_t i = 0; i < kLines; ++i) __builtin_prefetch(p + kLine * i);
}

void ActiveNodes::stepActions(float dt) {
    eachEligible([this, dt](Node& n) {
        prefetchAhead(cursor_);
        if (!n.actions_.empty()) n.stepActions(dt);
    });
}

void ActiveNodes::stepTimers(float dt) {
    if (!anyTimers_) return;
    eachEligible([dt](Node& n) {
        if (!n.timers_.empty()) n.stepTimers(dt);
    });
}

void ActiveNodes::endFrame() {
    inFrame_ = false;
    if (idle_) compact();
    std::vector<std::shared_ptr<Node>> leaving;
    leaving.swap(keptAlive_);  // freed here, when nothing of the frame runs any more
}

// Drops the nodes that left and the nodes that have nothing left to run.
void ActiveNodes::compact() {
    idle_ = false;
    anyTimers_ = false;
    auto idle = [this](Node* n) {
        if (n == nullptr) return true;
        if (!n->timers_.empty()) anyTimers_ = true;
        if (n->hasWork()) return false;
        n->activeIn_ = nullptr;
        return true;
    };
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), idle), nodes_.end());
}

}  // namespace eng
