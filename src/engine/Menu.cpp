/*
 * Finds which menu item lies under a point, tracks its pressed look and runs its callback.
 * Menu::itemAt picks the item, selected() and unselected() switch its look, and activate() calls
 * back. An image item draws one of two textures. A toggle wraps several items that are not in the
 * node tree, so it must pass the pressed state, colour and opacity on to them and draw the current
 * one itself.
 */
#include "engine/Menu.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace eng {

namespace {

std::shared_ptr<Texture> findPicture(const std::string& picture) {
    Engine* e = Engine::current();
    if (e == nullptr || picture.empty()) return nullptr;
    return e->textures().get(picture);
}

}  // namespace

// --- MenuItem ---

MenuItem::MenuItem() {
    setDefaultAnchor({0.5f, 0.5f});
}

void MenuItem::activate() {
    MenuCallback cb = callback_;  // the callback may replace itself
    if (cb) cb(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    Affine m = nodeToWorldTransform();
    // An item scaled to nothing has a determinant near zero and no usable inverse, so it is
    // rejected before inverse() runs.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    Vec2 local = m.inverse().apply(world);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

bool MenuItem::uprightWorldRect(Rect& out) const {
    Affine m = nodeToWorldTransform();
    // Non-zero b or c means the item is turned or skewed, and two opposite corners would not
    // describe it. In that case `out` is left untouched.
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
    Size s = contentSize();
    Vec2 a = m.apply({0, 0});
    Vec2 b = m.apply({s.width, s.height});
    // A negative scale swaps the corners: a.x = 100 and b.x = 60 still give a rectangle at x = 60,
    // 40 wide.
    out = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    return out.size.width > 1e-6f && out.size.height > 1e-6f;
}

// --- MenuItemImage ---

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal,
                                                     const std::string& selected, MenuCallback cb) {
    auto item = std::make_shared<MenuItemImage>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setCallback(std::move(cb));
    return item;
}

MenuItemImage::MenuItemImage() = default;
MenuItemImage::~MenuItemImage() = default;

void MenuItemImage::setNormalImage(const std::string& picture) {
    normal_ = picture;
    normalTex_ = findPicture(picture);
    // Only the normal picture sets the content size, so the touch area stays the same while the
    // item is pressed.
    setContentSize(pictureSize(normalTex_.get()));
    pictureChanged();
}

void MenuItemImage::setSelectedImage(const std::string& picture) {
    selectedName_ = picture;
    selectedTex_ = findPicture(picture);
    pictureChanged();
}

void MenuItemImage::draw(RenderContext& ctx, const Affine& world) const {
    // A missing selected picture falls back to the normal one, so the item does not vanish while
    // pressed.
    const auto& tex = isSelected() && selectedTex_ ? selectedTex_ : normalTex_;
    if (!tex) return;
    Size s = pictureSize(tex.get());
    ctx.backend().drawTexture(*tex, ctx.designToPixels() * world, s.width, s.height,
                              drawColor(ctx, color(), opacity()));
}

// --- MenuItemToggle ---

std::shared_ptr<MenuItemToggle> MenuItemToggle::create(
    MenuCallback cb, std::vector<std::shared_ptr<MenuItem>> items) {
    auto t = std::make_shared<MenuItemToggle>();
    t->setCallback(std::move(cb));
    for (auto& i : items) {
        // Null items are dropped here because the loops over items_ and the index lookups
        // dereference without a check. Indexes therefore count only the items kept.
        if (i) t->items_.push_back(std::move(i));
    }
    t->setSelectedIndex(0);
    return t;
}

MenuItemToggle::MenuItemToggle() = default;

MenuItem* MenuItemToggle::selectedItem() const {
    if (index_ < 0 || index_ >= int(items_.size())) return nullptr;
    return items_[size_t(index_)].get();
}

std::string MenuItemToggle::dumpDetail() const {
    return shownNormalPicture();
}

std::string MenuItemToggle::shownNormalPicture() const {
    MenuItem* item = selectedItem();
    return item != nullptr ? item->shownNormalPicture() : std::string();
}

void MenuItemToggle::setSelectedIndex(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    // The pressed look moves with the selection: the old item is released before index_ changes,
    // then the new one is pressed if the toggle is. An index out of range leaves everything as it
    // was.
    bool pressed = isSelected();
    if (MenuItem* old = selectedItem()) old->unselected();
    index_ = index;
    MenuItem* item = selectedItem();
    if (pressed) item->selected();
    setContentSize(item->contentSize());
    pictureChanged();
}

void MenuItemToggle::activate() {
    // Advances before calling back, so the callback reads the new selectedIndex(). With three
    // items, index 2 wraps to (2 + 1) % 3 = 0; the empty check avoids a modulo by zero.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % int(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (auto& i : items_) i->setOpacity(o);
}

void MenuItemToggle::setColor(Color3 c) {
    Node::setColor(c);
    for (auto& i : items_) i->setColor(c);
}

void MenuItemToggle::draw(RenderContext& ctx, const Affine& world) const {
    MenuItem* item = selectedItem();
    if (item == nullptr || !item->isVisible()) return;
    Size me = contentSize();
    Size its = item->contentSize();
    // Centres the item in the toggle: 60 wide inside 100 is shifted by 20. The item's own position
    // and scale are not applied.
    item->draw(
        ctx, world * Affine::translation((me.width - its.width) / 2, (me.height - its.height) / 2));
}

// --- Menu ---

std::shared_ptr<Menu> Menu::create() {
    return std::make_shared<Menu>();
}

Menu::Menu() {
    Engine* e = Engine::current();
    setContentSize(e != nullptr ? e->director().designSize() : Size(320, 480));
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = children();
    // Walks from the last child to the first, so a later child wins where items overlap. Disabled
    // or hidden items are passed over and do not block one beneath them. The menu's own
    // isEnabled() is not consulted here.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item == nullptr || !item->isEnabled() || !item->isVisibleInTree()) continue;
        if (item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

}  // namespace eng
