#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Texture;
class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

// A touchable item of a menu. Its content size is its normal picture's.
class MenuItem : public Node {
  public:
    MenuItem();
    const char* kindName() const override { return "Item"; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }
    bool isSelected() const { return selected_; }
    virtual void selected() { setSelected(true); }
    virtual void unselected() { setSelected(false); }
    // Runs the callback (a toggle advances first).
    virtual void activate();
    // The picture shown when not pressed ("press IMAGE" matches it).
    virtual std::string shownNormalPicture() const { return {}; }
    // The item's rectangle in its parent's space (the menu's).
    Rect rect() const { return boundingBox(); }
    // True when the world point lies on the item's content rectangle (exact for rotated items;
    // never for an item scaled to nothing).
    bool containsWorldPoint(Vec2 world) const;
    // The item's content rectangle in world space, for an item that is neither turned nor
    // scaled to nothing (only such an item's touch area is widened: see
    // Director::setMinimumTouchSize).
    bool uprightWorldRect(Rect& out) const;

  protected:
    MenuCallback callback_;

  private:
    void setSelected(bool s) {
        if (s == selected_) return;
        selected_ = s;
        pictureChanged();
    }
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows the normal picture, or the selected picture while pressed. Opacity and colour apply to
// the picture drawn.
class MenuItemImage : public MenuItem {
  public:
    static std::shared_ptr<MenuItemImage> create(const std::string& normal,
                                                 const std::string& selected, MenuCallback cb = {});
    MenuItemImage();
    ~MenuItemImage() override;
    std::string dumpDetail() const override { return normal_; }
    std::string shownNormalPicture() const override { return normal_; }
    void setNormalImage(const std::string& picture);
    void setSelectedImage(const std::string& picture);
    void draw(RenderContext& ctx, const Affine& world) const override;

  private:
    std::string normal_;
    std::string selectedName_;
    std::shared_ptr<Texture> normalTex_;
    std::shared_ptr<Texture> selectedTex_;
};

// Holds several items and shows the selected one; a touch advances the selection, then calls
// back. The sub-items are not children of the tree; the toggle draws the selected one.
class MenuItemToggle : public MenuItem {
  public:
    static std::shared_ptr<MenuItemToggle> create(MenuCallback cb,
                                                  std::vector<std::shared_ptr<MenuItem>> items);
    MenuItemToggle();
    const char* kindName() const override { return "Toggle"; }
    std::string dumpDetail() const override;
    std::string shownNormalPicture() const override;
    void setSelectedIndex(int index);
    int selectedIndex() const { return index_; }
    MenuItem* selectedItem() const;
    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    void activate() override;
    void selected() override;
    void unselected() override;
    void setOpacity(uint8_t o) override;
    void setColor(Color3 c) override;
    void draw(RenderContext& ctx, const Affine& world) const override;

  private:
    std::vector<std::shared_ptr<MenuItem>> items_;
    int index_ = 0;
};

// Holds menu items; claims touches that begin on one of its visible, enabled items.
class Menu : public Node {
  public:
    static std::shared_ptr<Menu> create();
    Menu();
    const char* kindName() const override { return "Menu"; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // The topmost visible, enabled item under a world point, or null.
    MenuItem* itemAt(Vec2 world) const;

  private:
    bool enabled_ = true;
};

}  // namespace eng
