#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Observer.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace eng {

namespace {

constexpr double kTimeEpsilon = 1e-6;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// An input event is one step: the hook (the store's commit) runs when it returns.
class StepEnd {
  public:
    explicit StepEnd(const std::function<void()>& hook) : hook_(hook) {}
    StepEnd(const StepEnd&) = delete;
    StepEnd& operator=(const StepEnd&) = delete;
    ~StepEnd() {
        if (hook_) hook_();
    }

  private:
    const std::function<void()>& hook_;
};

struct TouchState {
    Touch touch;
    bool claimed = false;
    std::weak_ptr<Node> item;
};

struct PendingReplace {
    std::shared_ptr<Scene> scene;
    float duration = 0;
    bool fade = false;
};

// Hands memory the allocator keeps after a screen's pictures and nodes were freed back to the
// system, so a screen left behind costs nothing.
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::vector<Node::Ptr> treeOf(const std::shared_ptr<Scene>& scene) {
    std::vector<Node::Ptr> out;
    if (scene) scene->collectTree(out);
    return out;
}

bool itemTouchable(const MenuItem& item) {
    auto* menu = dynamic_cast<const Menu*>(item.parent());
    if (menu != nullptr && !menu->isEnabled()) return false;
    return item.isRunning() && item.isEnabled() && item.isVisibleInTree();
}

// --- widened touch areas (Director::setMinimumTouchSize) ---

// A node that draws a picture at the point: a sprite, a label, a colour layer or an item.
bool drawsAt(const Node& n, Vec2 world) {
    if (dynamic_cast<const Sprite*>(&n) == nullptr && dynamic_cast<const Label*>(&n) == nullptr &&
        dynamic_cast<const ColorLayer*>(&n) == nullptr &&
        dynamic_cast<const MenuItem*>(&n) == nullptr)
        return false;
    Size s = n.contentSize();
    if (n.opacity() == 0 || s.width <= 0 || s.height <= 0 || !n.isVisibleInTree()) return false;
    Affine m = n.nodeToWorldTransform();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    return Rect(0, 0, s.width, s.height).containsPoint(m.inverse().apply(world));
}

bool isWithin(const Node* n, const Node* ancestor) {
    for (; n != nullptr; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

float distanceTo(const Rect& r, Vec2 p) {
    float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
    float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
    return std::sqrt(dx * dx + dy * dy);
}

// One axis of a touch area: [lo, lo + size] widened about its centre to `minSize`, moved back
// inside [0, screen] where it would cross the screen's edge (a finger cannot land beyond it),
// never so far that it leaves the picture.
void widen(float lo, float size, float minSize, float screen, float& outLo, float& outSize) {
    float grow = std::max(0.0f, minSize - size) / 2;
    outLo = lo - grow;
    outSize = size + 2 * grow;
    if (outLo < 0) outLo = std::min(0.0f, lo);
    if (outLo + outSize > screen) outLo = std::max(screen - outSize, lo + size - outSize);
}

Rect widened(const Rect& r, float minSize, Size screen) {
    Rect area;
    widen(r.minX(), r.size.width, minSize, screen.width, area.origin.x, area.size.width);
    widen(r.minY(), r.size.height, minSize, screen.height, area.origin.y, area.size.height);
    return area;
}

// The item whose widened area holds `p` (the touch missed every picture), nodes in draw order.
MenuItem* nearestItem(const std::vector<Node::Ptr>& nodes, Vec2 p, float minSize, Size screen) {
    struct Candidate {
        size_t index;
        float distance;
        MenuItem* item;
    };
    std::vector<Candidate> found;
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto* item = dynamic_cast<MenuItem*>(nodes[i].get());
        if (item == nullptr || dynamic_cast<const Menu*>(item->parent()) == nullptr) continue;
        if (!itemTouchable(*item)) continue;
        Rect r;
        if (!item->uprightWorldRect(r)) continue;
        if (widened(r, minSize, screen).containsPoint(p))
            found.push_back({i, distanceTo(r, p), item});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index > b.index;
    });
    for (const Candidate& c : found) {
        bool covered = false;
        for (size_t j = c.index + 1; j < nodes.size() && !covered; ++j) {
            const Node* n = nodes[j].get();
            covered = !isWithin(n, c.item) && drawsAt(*n, p);
        }
        if (!covered) return c.item;
    }
    return nullptr;
}

void deliver(Layer& layer, TouchPhase phase, const std::vector<Touch>& touches) {
    switch (phase) {
        case TouchPhase::Began:
            layer.onTouchesBegan(touches);
            break;
        case TouchPhase::Moved:
            layer.onTouchesMoved(touches);
            break;
        case TouchPhase::Ended:
            layer.onTouchesEnded(touches);
            break;
        case TouchPhase::Cancelled:
            layer.onTouchesCancelled(touches);
            break;
    }
}

}  // namespace

struct Director::Impl {
    std::map<int, TouchState> touches;
    double fadeElapsed = 0;
    float fadeDuration = 0;
    PendingReplace pending;
    bool purgeAfterChange = false;    // a purge was asked for while the old scene still lived
    const Node* lastShown = nullptr;  // the scene the last drawn frame showed
    bool sceneChanged = false;
};

Director::Director(TextureCache* textures, Observer* observer)
    : impl_(std::make_unique<Impl>()), textures_(textures), observer_(observer) {}

Director::~Director() {
    shutdown();
}

// --- view and resolution ---

void Director::setFrameSize(float w, float h) {
    if (Size(w, h) == frame_) return;
    frame_ = {w, h};
    PictureChanges::changed();
}

void Director::setDesignResolution(float w, float h) {
    if (Size(w, h) == design_) return;
    design_ = {w, h};
    PictureChanges::changed();
}

float Director::scaleX() const {
    if (design_.width <= 0 || design_.height <= 0) return 1;
    return std::min(frame_.width / design_.width, frame_.height / design_.height);
}

float Director::scaleY() const {
    return scaleX();
}

Affine Director::designToPixels() const {
    float s = scaleX();
    float ox = (frame_.width - design_.width * s) / 2;
    float oy = (frame_.height - design_.height * s) / 2;
    // Pixels are y down: design y = 0 lands on the bottom edge of the centred area.
    return Affine{s, 0, 0, -s, ox, frame_.height - oy};
}

Vec2 Director::pixelToDesign(Vec2 px) const {
    return designToPixels().inverse().apply(px);
}

// --- scenes ---

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    if (!scene) return;
    running_ = std::move(scene);
    running_->onEnter();
    PictureChanges::changed();
    notifyRunning();
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (!scene || scene == running_) return;
    if (incoming_) {
        impl_->pending = {std::move(scene), 0, false};
        return;
    }
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    dropTouches();
    auto old = running_;  // kept alive until its exit notification is done
    scene->onEnter();
    old->onExit();
    running_ = std::move(scene);
    impl_->sceneChanged = true;
    PictureChanges::changed();
    notifyRunning();
}

void Director::replaceSceneWithFade(std::shared_ptr<Scene> scene, float duration) {
    if (!scene || scene == running_) return;
    if (incoming_) {
        impl_->pending = {std::move(scene), duration, true};
        return;
    }
    if (!running_ || duration <= 0) {
        replaceScene(std::move(scene));
        return;
    }
    dropTouches();
    incoming_ = std::move(scene);
    impl_->fadeElapsed = 0;
    impl_->fadeDuration = duration;
    incoming_->onEnter();
    PictureChanges::changed();
}

float Director::transitionProgress() const {
    if (!incoming_ || impl_->fadeDuration <= 0) return 0;
    return float(std::min(1.0, impl_->fadeElapsed / impl_->fadeDuration));
}

void Director::finishTransition() {
    auto old = running_;
    running_ = incoming_;
    incoming_.reset();
    if (old) old->onExit();
    impl_->sceneChanged = true;
    PictureChanges::changed();
    notifyRunning();
    PendingReplace next = std::move(impl_->pending);
    impl_->pending = {};
    if (!next.scene) return;
    if (next.fade) {
        replaceSceneWithFade(std::move(next.scene), next.duration);
        return;
    }
    replaceScene(std::move(next.scene));
}

void Director::notifyRunning() {
    if (observer_ == nullptr || !running_) return;
    const auto& kids = running_->children();
    observer_->onSceneRunning(kids.empty() ? std::string("Scene") : kids.front()->className());
}

// Screens ask for a purge while they are built, when the screen they replace still lives; so
// it runs now and once more when the change of scene is over and the old scene is gone.
void Director::purgeCachedData() {
    purgeTextures();
    impl_->purgeAfterChange = true;
}

void Director::purgeTextures() {
    if (textures_ != nullptr) textures_->purgeUnused();
}

void Director::purgeAfterSceneChange() {
    if (!impl_->sceneChanged || incoming_) return;
    impl_->sceneChanged = false;
    if (!impl_->purgeAfterChange) return;
    impl_->purgeAfterChange = false;
    purgeTextures();
    returnFreedMemory();
}

void Director::setOverlay(std::shared_ptr<Scene> overlay) {
    if (overlay == overlay_) return;
    dropTouches();
    auto old = overlay_;  // kept alive until its exit notification is done
    overlay_ = std::move(overlay);
    if (overlay_) overlay_->onEnter();
    if (old) old->onExit();
}

void Director::shutdown() {
    impl_->touches.clear();
    impl_->pending = {};
    overlay_.reset();
    incoming_.reset();
    running_.reset();
}

// --- frames ---

// Only the nodes with actions or callbacks are visited, in the order a walk of the tree at the
// start of the frame would give: every action first, then every callback.
void Director::stepFrame(float dt) {
    const Scene* incomingBefore = incoming_.get();
    stepScenes(dt);
    advanceFade(incomingBefore, dt);
    purgeAfterSceneChange();
}

void Director::stepScenes(float dt) {
    auto running = running_;  // the scenes stay alive through the frame even when replaced
    auto incoming = incoming_;
    auto overlay = overlay_;
    ActiveNodes* lists[3] = {running ? running->activeNodes() : nullptr,
                             incoming ? incoming->activeNodes() : nullptr,
                             overlay ? overlay->activeNodes() : nullptr};
    const uint64_t step = ActiveNodes::advanceStep();
    for (ActiveNodes* l : lists) {
        if (l != nullptr) l->beginFrame(step);
    }
    for (ActiveNodes* l : lists) {
        if (l != nullptr) l->stepActions(dt);
    }
    for (ActiveNodes* l : lists) {
        if (l != nullptr) l->stepTimers(dt);
    }
    for (ActiveNodes* l : lists) {
        if (l != nullptr) l->endFrame();
    }
}

void Director::advanceFade(const Scene* startedBefore, float dt) {
    // A fade that a callback began during this frame starts counting with the next frame, like
    // one begun between frames: none of this frame's time has passed since it began.
    if (!incoming_ || incoming_.get() != startedBefore) return;
    impl_->fadeElapsed += dt;
    PictureChanges::changed();
    if (impl_->fadeElapsed + kTimeEpsilon >= impl_->fadeDuration) finishTransition();
}

bool Director::pictureChanged(double sinceShown) const {
    if (redraw_ || PictureChanges::changes != shownChanges_) return true;
    if (PictureChanges::slowChanges == shownSlowChanges_) return false;
    return sinceShown + kTimeEpsilon >= 1.0 / kSlowChangesPerSecond;
}

bool Director::slowChangePending() const {
    return PictureChanges::slowChanges != shownSlowChanges_;
}

void Director::pictureShown() {
    redraw_ = false;
    shownChanges_ = PictureChanges::changes;
    shownSlowChanges_ = PictureChanges::slowChanges;
}

double Director::secondsUntilDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!animating_) return kNever;
    if (incoming_ || !running_) return incoming_ ? 0 : kNever;
    ActiveNodes* list = running_->activeNodes();
    return list != nullptr ? list->secondsUntilDue() : kNever;
}

void Director::drawFrame(RenderBackend& backend) {
    backend.beginFrame();
    Affine toPixels = designToPixels();
    RenderContext ctx(backend, toPixels);
    if (!incoming_) {
        if (running_) running_->visit(ctx, Affine());
        if (overlay_) overlay_->visit(ctx, Affine());
        endFrame(backend, running_.get());
        return;
    }
    // Through black: the old scene darkens over the first half, the new one lightens after.
    float t = transitionProgress();
    Node* shown = t < 0.5f ? static_cast<Node*>(running_.get()) : incoming_.get();
    float dark = t < 0.5f ? t * 2 : (1 - t) * 2;
    if (shown != nullptr) shown->visit(ctx, Affine());
    auto alpha = uint8_t(std::clamp(dark, 0.0f, 1.0f) * 255 + 0.5f);
    backend.drawRect(toPixels, design_.width, design_.height, Color4(0, 0, 0, alpha));
    if (overlay_) overlay_->visit(ctx, Affine());
    endFrame(backend, shown);
}

// The old scene's pictures need not stay decoded once the new scene has taken the screen.
void Director::endFrame(RenderBackend& backend, const Node* shown) {
    if (shown != impl_->lastShown) backend.releaseUndrawnPictures();
    impl_->lastShown = shown;
    backend.endFrame();
}

// --- input ---

void Director::dropTouches() {
    for (auto& entry : impl_->touches) {
        auto item = std::dynamic_pointer_cast<MenuItem>(entry.second.item.lock());
        if (item) item->unselected();
    }
    impl_->touches.clear();
}

MenuItem* Director::touchedItem(Vec2 p) const {
    auto nodes = treeOf(inputScene());
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* menu = dynamic_cast<Menu*>(it->get());
        if (menu == nullptr || !menu->isEnabled() || !menu->isVisibleInTree()) continue;
        if (MenuItem* item = menu->itemAt(p)) return item;
    }
    return minTouchSize_ > 0 ? nearestItem(nodes, p, minTouchSize_, visibleSize()) : nullptr;
}

Rect Director::touchArea(const MenuItem& item) const {
    Rect r;
    if (!item.uprightWorldRect(r) || minTouchSize_ <= 0) return r;
    return widened(r, minTouchSize_, visibleSize());
}

void Director::sendToLayers(int phase, const Touch& touch) {
    auto scene = inputScene();
    std::vector<Touch> touches{touch};
    for (auto& n : treeOf(scene)) {
        if (inputScene() != scene) return;  // a handler changed the scene
        auto* layer = dynamic_cast<Layer*>(n.get());
        if (layer == nullptr || !layer->isTouchEnabled() || !layer->isRunning()) continue;
        if (!layer->isVisibleInTree()) continue;
        deliver(*layer, TouchPhase(phase), touches);
    }
}

// A claimed touch stays on its item on the item's picture, and in its touch area where a new
// touch would claim it.
bool Director::onItem(const MenuItem& item, Vec2 p) const {
    return item.containsWorldPoint(p) || (minTouchSize_ > 0 && touchedItem(p) == &item);
}

void Director::touchBegan(int id, Vec2 p) {
    StepEnd step(stepEnd_);
    if (!takesInput()) return;
    auto stale = impl_->touches.find(id);  // a touch id reused without its end
    if (stale != impl_->touches.end()) {
        auto item = std::dynamic_pointer_cast<MenuItem>(stale->second.item.lock());
        if (item) item->unselected();
        impl_->touches.erase(stale);
    }
    TouchState st;
    st.touch = Touch{id, p, p, p};
    MenuItem* item = touchedItem(p);
    if (item != nullptr) {
        st.claimed = true;
        st.item = item->weak_from_this();
        impl_->touches[id] = st;
        item->selected();
        return;
    }
    impl_->touches[id] = st;
    sendToLayers(int(TouchPhase::Began), st.touch);
}

void Director::touchMoved(int id, Vec2 p) {
    StepEnd step(stepEnd_);
    auto it = impl_->touches.find(id);
    if (it == impl_->touches.end() || !takesInput()) return;
    TouchState& st = it->second;
    st.touch.previous = st.touch.location;
    st.touch.location = p;
    if (!st.claimed) {
        Touch t = st.touch;
        sendToLayers(int(TouchPhase::Moved), t);
        return;
    }
    auto item = std::dynamic_pointer_cast<MenuItem>(st.item.lock());
    if (!item) return;
    bool on = itemTouchable(*item) && onItem(*item, p);
    if (on && !item->isSelected()) item->selected();
    if (!on && item->isSelected()) item->unselected();
}

void Director::finishTouch(int id, Vec2 p, bool cancelled) {
    StepEnd step(stepEnd_);
    auto it = impl_->touches.find(id);
    if (it == impl_->touches.end()) return;
    TouchState st = it->second;
    impl_->touches.erase(it);
    st.touch.previous = st.touch.location;
    st.touch.location = p;
    if (!st.claimed) {
        if (takesInput())
            sendToLayers(int(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended), st.touch);
        return;
    }
    auto item = std::dynamic_pointer_cast<MenuItem>(st.item.lock());
    if (!item) return;
    // the callback may replace the scene or close the overlay; keep them alive until it returns
    auto scene = running_;
    auto overlay = overlay_;
    bool on = !cancelled && takesInput() && itemTouchable(*item) && onItem(*item, p);
    item->unselected();
    if (on) item->activate();
}

void Director::touchEnded(int id, Vec2 p) {
    finishTouch(id, p, false);
}

void Director::touchCancelled(int id, Vec2 p) {
    finishTouch(id, p, true);
}

void Director::sendKey(bool back) {
    StepEnd step(stepEnd_);
    if (!takesInput()) return;
    auto scene = inputScene();
    for (auto& n : treeOf(scene)) {
        if (inputScene() != scene) return;
        auto* layer = dynamic_cast<Layer*>(n.get());
        if (layer == nullptr || !layer->isKeypadEnabled() || !layer->isRunning()) continue;
        if (back) {
            layer->keyBackClicked();
        } else {
            layer->keyMenuClicked();
        }
    }
}

void Director::keyBack() {
    sendKey(true);
}

void Director::keyMenu() {
    sendKey(false);
}

}  // namespace eng
