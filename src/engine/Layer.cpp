/*
 * Creates layers and scenes that start at the design size, and draws colour layers as filled
 * rectangles. A colour layer keeps its fill in the node's own colour and opacity, so changing
 * those later changes the fill.
 */
#include "engine/Layer.h"

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace eng {

namespace {

Size designSize() {
    Engine* e = Engine::current();
    // Without an engine a fixed size stands in, so nodes can still be constructed.
    return e != nullptr ? e->director().designSize() : Size(320, 480);
}

}  // namespace

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setContentSize(designSize());
}

std::shared_ptr<ColorLayer> ColorLayer::create(Color4 color, float width, float height) {
    auto l = std::make_shared<ColorLayer>();
    l->setColor({color.r, color.g, color.b});
    // Alpha is kept apart from the colour, as the node's opacity.
    l->setOpacity(color.a);
    l->setContentSize({width, height});
    return l;
}

std::shared_ptr<ColorLayer> ColorLayer::create(Color4 color) {
    Size s = designSize();
    return create(color, s.width, s.height);
}

ColorLayer::ColorLayer() = default;

void ColorLayer::draw(RenderContext& ctx, const Affine& world) const {
    Size s = contentSize();
    // Nothing would show, so the backend call is skipped.
    if (opacity() == 0 || s.width <= 0 || s.height <= 0) return;
    ctx.backend().drawRect(ctx.designToPixels() * world, s.width, s.height,
                           drawColor(ctx, color(), opacity()));
}

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    setContentSize(designSize());
}

}  // namespace eng
