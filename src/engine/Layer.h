#pragma once
#include <vector>

#include "engine/ActiveNodes.h"
#include "engine/Node.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location;  // design points
    Vec2 previous;  // location of the previous event of this touch
    Vec2 start;     // where it began
};

// A layer may take touches (those no menu claimed) and the device keys.
class Layer : public Node {
  public:
    static std::shared_ptr<Layer> create();
    Layer();
    const char* kindName() const override { return "Layer"; }

    void setTouchEnabled(bool e) { touchEnabled_ = e; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool e) { keypadEnabled_ = e; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void onTouchesBegan(const std::vector<Touch>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch>& touches) { (void)touches; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A filled rectangle; its position is its bottom-left corner.
class ColorLayer : public Layer {
  public:
    static std::shared_ptr<ColorLayer> create(Color4 color, float width, float height);
    static std::shared_ptr<ColorLayer> create(Color4 color);  // the design size
    ColorLayer();
    const char* kindName() const override { return "ColorLayer"; }
    void draw(RenderContext& ctx, const Affine& world) const override;
};

class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* kindName() const override { return "Scene"; }
    ActiveNodes* activeNodes() override { return &active_; }

  private:
    ActiveNodes active_;
};

}  // namespace eng
