#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ActionList.h"
#include "engine/Geometry.h"
#include "engine/PictureChanges.h"

namespace eng {

class Action;
class ActiveNodes;
class RenderContext;

// A node of the scene graph. The graph owns its nodes (children are held by shared_ptr);
// everyone else keeps plain observer pointers that never outlive the scene.
class Node : public std::enable_shared_from_this<Node> {
  public:
    using Ptr = std::shared_ptr<Node>;
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // What `dump scene` calls this kind of node: Scene, Layer, Node, Sprite, Label, ...
    virtual const char* kindName() const { return "Node"; }
    // The class name without namespaces (e.g. "Index" for a game screen layer).
    std::string className() const;
    // The picture or text shown by `dump scene` between brackets; empty for none.
    virtual std::string dumpDetail() const { return {}; }

    // --- tree ---
    Node* addChild(Ptr child, int z = 0, int tag = -1);
    template <class T>
    T* add(std::shared_ptr<T> child, int z = 0, int tag = -1) {
        T* raw = child.get();
        addChild(std::move(child), z, tag);
        return raw;
    }
    void removeChild(Node* child);
    void removeFromParent();
    Node* getChildByTag(int tag) const;
    // Children in draw order (z, then insertion order).
    const std::vector<Ptr>& children() const;
    Node* parent() const { return parent_; }
    void reorderChild(Node* child, int z);

    // --- transform ---
    void setPosition(Vec2 p) {
        if (same(p.x, position_.x) && same(p.y, position_.y)) return;
        position_ = p;
        localDirty_ = true;
        pictureChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a);
    Vec2 anchorPoint() const { return anchor_; }
    void setScale(float s);
    void setScaleX(float s) {
        if (same(s, scaleX_)) return;
        scaleX_ = s;
        localDirty_ = true;
        pictureChanged();
    }
    void setScaleY(float s) {
        if (same(s, scaleY_)) return;
        scaleY_ = s;
        localDirty_ = true;
        pictureChanged();
    }
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise on screen.
    void setRotation(float degrees) {
        if (same(degrees, rotation_)) return;
        rotation_ = degrees;
        localDirty_ = true;
        pictureChanged();
    }
    float rotation() const { return rotation_; }
    virtual void setContentSize(Size s);
    Size contentSize() const {
        if (sizeStale_) settleContentSize();
        return contentSize_;
    }
    void setZOrder(int z);
    int zOrder() const { return z_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setVisible(bool v) {
        if (v == visible_) return;
        visible_ = v;
        pictureChanged();
    }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    // Opacity and colour apply to this node only; they do not cascade to children.
    virtual void setOpacity(uint8_t o) {
        if (o == opacity_) return;
        opacity_ = o;
        if (running_) PictureChanges::toneChanged();
    }
    uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3 c) {
        if (c == color_) return;
        color_ = c;
        if (running_) PictureChanges::toneChanged();
    }
    Color3 color() const { return color_; }

    // Local content rectangle -> parent space; composed when something it depends on changed.
    const Affine& nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- actions (stepped each frame while the node is in the running scene) ---
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- scheduled callbacks (fire only while the node is in the running scene) ---
    // Repeats every `interval` seconds (0 = every frame); the remainder is carried (no drift).
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    // Fires once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // --- engine internals (used by the director and the renderer) ---
    // Draws this node alone; `world` maps its content rectangle to design points.
    virtual void draw(RenderContext& ctx, const Affine& world) const;
    // Draws this node, then its children in draw order (nothing when invisible).
    void visit(RenderContext& ctx, const Affine& parentWorld) const;
    // Actions run during the step wait for the next one; the node itself is kept alive by whoever
    // steps it (the scene's list keeps removed nodes until the frame ends).
    void stepActions(float dt) {
        if (actions_.step(*this, dt)) noteIdle();
    }
    void stepTimers(float dt);
    // Appends this node and every descendant, depth first in draw order.
    void collectTree(std::vector<Ptr>& out);
    // The top of the tree this node is in (itself when it has no parent).
    Node* root();
    // The list of nodes with work that a scene keeps; null for other nodes.
    virtual ActiveNodes* activeNodes() { return nullptr; }
    // Between two children of one parent: true when this one draws first.
    bool drawsBeforeSibling(const Node& other) const {
        return z_ != other.z_ ? z_ < other.z_ : arrival_ < other.arrival_;
    }
    bool hasWork() const { return !actions_.empty() || !timers_.empty(); }
    // Seconds until this node's actions or callbacks next need a frame: 0 while an action runs
    // or a callback fires every frame; infinity when it has neither.
    double secondsUntilDue() const;

  protected:
    // What this node shows changed: the next frame is drawn (while the node is in a running
    // scene; one that enters later is drawn then anyway).
    void pictureChanged() const {
        if (running_) PictureChanges::changed();
    }
    // Sprites, labels and items default to (0.5, 0.5); set by their constructors.
    void setDefaultAnchor(Vec2 a);
    // The content size is measured again (measureContent) the next time it is asked for.
    void markContentStale();
    virtual Size measureContent() const { return contentSize_; }

  private:
    friend class ActiveNodes;
    // Equal and of the same sign, so a setter that returns early never keeps a 0 where -0 was
    // asked.
    static bool same(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }
    struct Timer {
        std::string key;
        std::function<void(float)> fn;
        float interval = 0;
        double elapsed = 0;  // seconds since the last firing, kept across firings (no drift)
        bool once = false;
    };
    void sortChildren() const;
    void detachChild(const Ptr& child);
    void addTimer(std::function<void(float)> fn, float interval, const std::string& key, bool once);
    void fireTimer(Timer& t, float dt);
    void settleContentSize() const;
    void enlist();
    void retireTimer(size_t i);
    void compactTimers();
    // The node ran out of actions and callbacks: its scene's list may drop it.
    void noteIdle();

    // What a frame's stepping reads and writes comes first and together, so stepping a node
    // touches as few cache lines as it can.
    Vec2 position_;
    float rotation_ = 0;
    mutable bool localDirty_ = true;
    bool running_ = false;
    // While the timers are being stepped, entries that stop are nulled (and kept in the retired
    // list until the step ends) so the loop's indexes stay valid and nothing is freed under a
    // callback.
    bool timersBusy_ = false;
    uint64_t enteredStep_ = 0;  // ActiveNodes::currentStep() when it last entered
    ActionList actions_;
    ActiveNodes* activeIn_ = nullptr;  // the scene list this node is on, if any
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> retiredTimers_;

    Node* parent_ = nullptr;
    mutable std::vector<Ptr> children_;
    mutable bool childrenDirty_ = false;
    uint64_t arrival_ = 0;
    uint64_t nextArrival_ = 0;
    Vec2 anchor_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Size contentSize_;
    mutable Affine local_;
    mutable bool sizeStale_ = false;
    int z_ = 0;
    int tag_ = -1;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3 color_;
};

}  // namespace eng
