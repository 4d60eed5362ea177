/*
 * Keeps a tree of nodes and, for each node, its placement, its actions and its timed callbacks.
 * Changes to child order or placement only mark the sorted list or matrix as stale; visit() and
 * the getters bring them up to date when next needed. Entering and leaving the running scene
 * passes down the tree through onEnter() and onExit(), and a running node with work puts itself on
 * the list its root supplies. Callbacks may change the node that is stepping them, so timers
 * stopped meanwhile are nulled in place and cleared out after the loop.
 */
#include "engine/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <typeinfo>

#include "engine/Action.h"
#include "engine/ActiveNodes.h"
#include "engine/Render.h"

namespace eng {

namespace {

// Timer comparisons allow for the rounding of float frame times summed in double.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kPi = 3.14159265358979323846f;

// Cuts after the last "::" outside angle brackets, so template arguments keep theirs:
// "eng::Foo<eng::Bar>" gives start = 5 and "Foo<eng::Bar>".
std::string stripNamespaces(const std::string& name) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char ch = name[i];
        if (ch == '<') ++depth;
        if (ch == '>') --depth;
        if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

// The buffer from __cxa_demangle is malloc'ed, hence the copy and std::free. On failure the
// mangled name is returned unchanged.
std::string demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || out == nullptr) return mangled;
    std::string result(out);
    std::free(out);
    return result;
}

}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

// The scene list and the children hold plain pointers to this node. Children can outlive it when
// someone else shares them, so their parent_ must be cleared.
Node::~Node() {
    if (activeIn_ != nullptr) activeIn_->remove(this);
    for (auto& child : children_) child->parent_ = nullptr;
}

std::string Node::className() const {
    return stripNamespaces(demangle(typeid(*this).name()));
}

// --- tree ---

Node* Node::addChild(Ptr child, int z, int tag) {
    if (!child || child.get() == this) return nullptr;
    // The `child` argument holds a reference, so the node survives leaving its old parent. If it
    // was running there, it exits first, and its own actions and timers are dropped.
    if (child->parent_ != nullptr) child->removeFromParent();
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    if (tag != -1) raw->tag_ = tag;
    raw->arrival_ = nextArrival_++;
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    // Must come after parent_ is set: onEnter() may enlist the node, which climbs parent_ to find
    // the scene's list.
    if (running_) raw->onEnter();
    pictureChanged();
    return raw;
}

// A node taken out of a running scene during a frame lives until the frame ends, as callbacks
// later in the frame may still hold it.
void Node::detachChild(const Ptr& child) {
    // Read before onExit(), which clears running_.
    const bool wasRunning = child->running_;
    if (wasRunning) PictureChanges::changed();
    if (wasRunning) child->onExit();
    // Only the removed node loses its actions and timers. Its descendants keep theirs, and
    // onEnter() enlists them again if the subtree returns.
    child->stopAllActions();
    child->unscheduleAll();
    child->parent_ = nullptr;
    // root() is asked of this parent, as the child's own link is already cut.
    ActiveNodes* list = wasRunning ? root()->activeNodes() : nullptr;
    if (list != nullptr && list->inFrame()) list->keepUntilFrameEnds(child);
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_ != nullptr) n = n->parent_;
    return n;
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ptr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr keep = *it;  // the child may be destroyed only after we are done with it
    children_.erase(it);
    detachChild(keep);
}

void Node::removeFromParent() {
    if (parent_ == nullptr) return;
    // Keeps this node alive until the call returns, as the parent may hold the last reference.
    // lock() gives null, without throwing, for a node no shared_ptr owns.
    auto self = weak_from_this().lock();
    parent_->removeChild(this);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Children with (z, arrival) of (0,0), (5,1), (0,2) end up as (0,0), (0,2), (5,1).
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr& l, const Ptr& r) {
        if (l->z_ != r->z_) return l->z_ < r->z_;
        return l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node::Ptr>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::reorderChild(Node* child, int z) {
    if (child == nullptr || child->parent_ != this) return;
    child->z_ = z;
    child->arrival_ = nextArrival_++;  // a reordered child goes after its new z peers
    childrenDirty_ = true;
    if (!running_) return;
    PictureChanges::changed();
    if (ActiveNodes* list = root()->activeNodes()) list->orderChanged();
}

// Needs every node to be owned by a shared_ptr, or shared_from_this() throws.
void Node::collectTree(std::vector<Ptr>& out) {
    out.push_back(shared_from_this());
    for (auto& c : children()) c->collectTree(out);
}

// --- transform ---

void Node::setAnchorPoint(Vec2 a) {
    if (same(a.x, anchor_.x) && same(a.y, anchor_.y)) return;
    anchor_ = a;
    localDirty_ = true;
    pictureChanged();
}
void Node::setDefaultAnchor(Vec2 a) {
    setAnchorPoint(a);
}
void Node::setScale(float s) {
    if (same(s, scaleX_) && same(s, scaleY_)) return;
    scaleX_ = scaleY_ = s;
    localDirty_ = true;
    pictureChanged();
}
void Node::setContentSize(Size s) {
    // Cleared before the early return: an explicit size cancels a pending measurement, and a
    // measurement that finds the same size still counts as done.
    sizeStale_ = false;
    if (same(s.width, contentSize_.width) && same(s.height, contentSize_.height)) return;
    contentSize_ = s;
    localDirty_ = true;
    pictureChanged();
}

void Node::markContentStale() {
    sizeStale_ = true;
    // The matrix depends on the size through the anchor offset.
    localDirty_ = true;
    pictureChanged();
}

void Node::settleContentSize() const {
    // Goes through the virtual setter, so an override must still reach Node::setContentSize() for
    // sizeStale_ to be cleared.
    const_cast<Node*>(this)->setContentSize(measureContent());
}

void Node::setZOrder(int z) {
    if (parent_ != nullptr) {
        // Even an unchanged z gives the node a new arrival number, moving it behind its peers.
        parent_->reorderChild(this, z);
        return;
    }
    z_ = z;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

const Affine& Node::nodeToParentTransform() const {
    // Comes before the dirty check because settling may itself set localDirty_.
    if (sizeStale_) settleContentSize();
    if (!localDirty_) return local_;
    localDirty_ = false;
    // y is up, so a clockwise turn on screen is a negative mathematical angle.
    float rad = rotation_ * kPi / 180.0f;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    Affine m;
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    float ax = anchor_.x * contentSize_.width;
    float ay = anchor_.y * contentSize_.height;
    // Puts the anchor point at position_: size 100 x 50, anchor (0.5, 0.5) and position (200,
    // 100), unscaled and unturned, give tx = 150 and ty = 75.
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    local_ = m;
    return local_;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
    // Must precede the direct reads of contentSize_, since this call settles a stale size.
    const Affine& m = nodeToParentTransform();
    float w = contentSize_.width;
    float h = contentSize_.height;
    Vec2 pts[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({0, h}), m.apply({w, h})};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (auto& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- drawing ---

void Node::draw(RenderContext& /*ctx*/, const Affine& /*world*/) const {}

void Node::visit(RenderContext& ctx, const Affine& parentWorld) const {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    draw(ctx, world);
    for (auto& c : children()) c->visit(ctx, world);
}

// --- actions ---

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    actions_.run(std::move(action), *this);
    if (running_) enlist();
    return raw;
}

void Node::stopAllActions() {
    if (actions_.empty()) return;
    actions_.stopAll();
    noteIdle();
}

void Node::stopAction(Action* action) {
    actions_.stop(action);
    if (actions_.empty()) noteIdle();
}

void Node::stopActionByTag(int tag) {
    Action* a = getActionByTag(tag);
    if (a != nullptr) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    return actions_.byTag(tag);
}

size_t Node::numberOfRunningActions() const {
    return actions_.size();
}

// --- scheduled callbacks ---

void Node::addTimer(std::function<void(float)> fn, float interval, const std::string& key,
                    bool once) {
    // A key names at most one live timer per node; scheduling it again replaces the old one and
    // starts its time from zero.
    unschedule(key);
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->once = once;
    timers_.push_back(std::move(t));
    // enlist() does nothing for a node already listed, so the list is told of the new timer here.
    if (activeIn_ != nullptr) activeIn_->timerAdded();
    if (running_) enlist();
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    addTimer(std::move(fn), interval, key, false);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    addTimer(std::move(fn), delay, key, true);
}

void Node::retireTimer(size_t i) {
    if (timersBusy_) {
        retiredTimers_.push_back(std::move(timers_[i]));
        timers_[i] = nullptr;
        return;
    }
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Node::compactTimers() {
    if (retiredTimers_.empty()) return;
    timers_.erase(std::remove(timers_.begin(), timers_.end(), nullptr), timers_.end());
    // Callbacks, and whatever they captured, are destroyed when `done` goes out of scope, after
    // both vectors are in order.
    std::vector<std::shared_ptr<Timer>> done;
    done.swap(retiredTimers_);
    noteIdle();
}

void Node::unschedule(const std::string& key) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (!timers_[i] || timers_[i]->key != key) continue;
        retireTimer(i);
        noteIdle();
        return;
    }
}

void Node::unscheduleAll() {
    if (timers_.empty()) return;
    if (!timersBusy_) {
        std::vector<std::shared_ptr<Timer>> old;
        old.swap(timers_);
        noteIdle();
        return;
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]) retireTimer(i);
    }
    noteIdle();
}

bool Node::isScheduled(const std::string& key) const {
    for (auto& t : timers_) {
        if (t && t->key == key) return true;
    }
    return false;
}

void Node::fireTimer(Timer& t, float dt) {
    t.elapsed += dt;
    // With interval 0.5 and steps of 0.2, elapsed reaches 0.6 on the third step: a repeating timer
    // gets 0.5 and keeps 0.1, a one-shot gets 0.6.
    if (t.elapsed + kTimeEpsilon < t.interval) return;
    float fired = static_cast<float>(t.elapsed);
    if (t.once) {
        // Retired before its callback runs, so the callback can schedule the same key again.
        // retiredTimers_ keeps `t` alive meanwhile.
        unschedule(t.key);
    } else {
        // Keep the remainder so the firings never drift; at most one firing a frame.
        t.elapsed = std::max(0.0, t.elapsed - t.interval);
        if (t.interval <= 0) t.elapsed = 0;
        fired = t.interval > 0 ? t.interval : dt;
    }
    t.fn(fired);
}

// Callbacks scheduled during the step wait for the next frame.
void Node::stepTimers(float dt) {
    if (timers_.empty() || timersBusy_) return;
    timersBusy_ = true;
    const size_t count = timers_.size();
    for (size_t i = 0; i < count && i < timers_.size(); ++i) {
        if (!running_) break;  // a callback took this node out of the scene
        // A callback may add timers and reallocate the vector, but the Timer itself stays where it
        // is on the heap.
        Timer* t = timers_[i].get();
        if (t != nullptr) fireTimer(*t, dt);
    }
    timersBusy_ = false;
    compactTimers();
}

// A timer with interval 2 and elapsed 1.5 gives 0.5; interval 0 gives 0.
double Node::secondsUntilDue() const {
    if (!actions_.empty()) return 0;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& t : timers_) {
        if (t) due = std::min(due, std::max(0.0, double(t->interval) - t->elapsed));
    }
    return due;
}

void Node::noteIdle() {
    // Nulled slots still count as work, so during stepTimers() a stopped timer does not report the
    // node idle; compactTimers() asks again.
    if (activeIn_ != nullptr && !hasWork()) activeIn_->mayBeIdle();
}

void Node::enlist() {
    if (activeIn_ != nullptr) return;
    if (ActiveNodes* list = root()->activeNodes()) list->add(this);
}

// --- lifecycle ---

void Node::onEnter() {
    running_ = true;
    enteredStep_ = ActiveNodes::currentStep();
    if (hasWork()) enlist();
    // Entering may add or remove children, so a copy is walked. The checks skip those that have
    // left or that addChild() already entered.
    auto snapshot = children_;
    for (auto& c : snapshot) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    auto snapshot = children_;
    for (auto& c : snapshot) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
    running_ = false;
    // Actions and timers stay with the node, paused, until it enters again.
    if (activeIn_ != nullptr) activeIn_->remove(this);
}

}  // namespace eng
