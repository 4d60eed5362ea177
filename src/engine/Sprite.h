#pragma once
#include <string>

#include "engine/Node.h"

namespace eng {

class Texture;
class RenderContext;

// A picture's size in points (pixels / content scale factor); 0 x 0 for none.
Size pictureSize(const Texture* tex);
// The colour handed to the backend: the node's colour with its opacity times the context's fade.
Color4 drawColor(const RenderContext& ctx, Color3 c, uint8_t opacity);

// A picture from the resource search path. Its content size is the picture in points
// (pixels / content scale factor). A missing picture gives a 0 x 0 sprite and is reported once.
class Sprite : public Node {
  public:
    static std::shared_ptr<Sprite> create(const std::string& picture);
    static std::shared_ptr<Sprite> create();  // empty, 0 x 0
    Sprite();
    ~Sprite() override;
    const char* kindName() const override { return "Sprite"; }
    std::string dumpDetail() const override { return picture_; }

    // Replaces the picture; the content size follows the new picture.
    void setTexture(const std::string& picture);
    const std::string& pictureName() const { return picture_; }

    void draw(RenderContext& ctx, const Affine& world) const override;

  private:
    std::string picture_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
