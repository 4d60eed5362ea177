/*
 * Keeps a picture's name, its texture and the node's content size in step, and draws the texture
 * in the node's colour. Textures and the content scale come from the current engine; without one
 * there is no texture and the scale is 1.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Render.h"

namespace eng {

namespace {

float contentScale() {
    Engine* e = Engine::current();
    return e != nullptr ? e->director().contentScaleFactor() : 1.0f;
}

std::shared_ptr<Texture> findPicture(const std::string& picture) {
    Engine* e = Engine::current();
    return e != nullptr ? e->textures().get(picture) : nullptr;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::create(const std::string& picture) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(picture);
    return s;
}

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

Sprite::Sprite() {
    setDefaultAnchor({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

void Sprite::setTexture(const std::string& picture) {
    // An empty name needs no texture to count as settled; a named picture without one falls
    // through and is looked up again.
    if (picture == picture_ && (texture_ || picture.empty())) return;
    std::shared_ptr<Texture> found = findPicture(picture);
    // A missing picture is looked for again each time, but finding nothing again changes nothing.
    const bool changed = picture != picture_ || found != texture_;
    picture_ = picture;
    texture_ = std::move(found);
    // The size is set before pictureChanged(), so that call already sees the new picture's
    // measurements.
    setContentSize(pictureSize(texture_.get()));
    if (changed) pictureChanged();
}

Size pictureSize(const Texture* tex) {
    if (tex == nullptr) return {};
    float f = contentScale();
    // A 200 pixel width at scale factor 2 gives 100 points.
    return {tex->width() / f, tex->height() / f};
}

Color4 drawColor(const RenderContext& ctx, Color3 c, uint8_t opacity) {
    // Widened before multiplying, as the product outgrows 8 bits: opacity 200 with fade 128 is
    // 25600 / 255, cut to 100.
    return {c.r, c.g, c.b, uint8_t(unsigned(opacity) * ctx.fade / 255)};
}

void Sprite::draw(RenderContext& ctx, const Affine& world) const {
    if (!texture_) return;
    Size s = contentSize();
    ctx.backend().drawTexture(*texture_, ctx.designToPixels() * world, s.width, s.height,
                              drawColor(ctx, color(), opacity()));
}

}  // namespace eng
