#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

// A picture in the backend's memory, in pixels.
class Texture {
  public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

struct TextRequest {
    std::string text;    // UTF-8, "\n" breaks lines
    std::string font;    // requested family name
    int pixelSize = 12;  // font size in pixels (points x content scale factor)
    int boxWidth = 0;    // pixels; 0 = no box (no wrap)
    int boxHeight = 0;
    int align = 1;   // 0 left, 1 centre, 2 right
    int valign = 0;  // 0 top, 1 centre, 2 bottom
};

// Pixels of a rendered text.
struct TextExtent {
    int width = 0;
    int height = 0;
};

// What the engine needs from a drawing backend. Coordinates handed to draw calls are already
// in target pixels (y down is the backend's business; the engine passes a full affine that maps
// the quad's local corners, in points, to pixels with y down).
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual std::shared_ptr<Texture> loadTexture(
        const std::string& path) = 0;  // null if unreadable
    // White glyphs on transparent; null for empty text.
    virtual std::shared_ptr<Texture> renderText(const TextRequest& req) = 0;
    // The size renderText would give (0 x 0 when it gives nothing). Backends that can lay text
    // out without drawing it override this; labels measure when their size is asked for and
    // render only when drawn.
    virtual TextExtent measureText(const TextRequest& req) {
        std::shared_ptr<Texture> t = renderText(req);
        return t ? TextExtent{t->width(), t->height()} : TextExtent{};
    }
    virtual void beginFrame() = 0;  // clears to black
    // Draws `tex` stretched over the local rectangle (0,0)-(w,h) mapped by `toPixels`.
    // The local rectangle is y up: local (0,0) is the picture's bottom-left corner (uv (0,1)),
    // local (w,h) its top-right (uv (1,0)). uv rectangle in [0,1]; colour multiplies
    // (alpha = opacity).
    virtual void drawTexture(const Texture& tex, const Affine& toPixels, float w, float h,
                             Color4 color) = 0;
    virtual void drawRect(const Affine& toPixels, float w, float h, Color4 color) = 0;
    virtual void endFrame() = 0;  // presents (windowed) or keeps the surface (offscreen)
    // A new scene is shown in place of another: pictures that nothing drew in this frame may
    // give back their pixels until they are next drawn.
    virtual void releaseUndrawnPictures() {}
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

// A PNG file's size in pixels from its header alone; false when the file is not a PNG.
bool pngPixelSize(const std::string& path, int& width, int& height);

// Handed to Node::draw: the backend plus the design-point -> pixel transform.
class RenderContext {
  public:
    RenderContext(RenderBackend& backend, const Affine& designToPixels)
        : backend_(backend), designToPixels_(designToPixels) {}
    RenderBackend& backend() { return backend_; }
    const Affine& designToPixels() const { return designToPixels_; }
    // Extra opacity multiplier used by transitions (0-255).
    uint8_t fade = 255;

  private:
    RenderBackend& backend_;
    Affine designToPixels_;
};

// Pictures by bare file name, looked up in the resource search path and cached.
class Resources;

class TextureCache {
  public:
    // Pictures are looked up, and missing ones reported, through `resources` (none when null).
    TextureCache(RenderBackend* backend, Resources* resources);
    // Null (and reported once as missing) when the picture is not found.
    std::shared_ptr<Texture> get(const std::string& picture);
    // Drops cached pictures that no node uses.
    void purgeUnused();
    size_t size() const;
    RenderBackend* backend() const { return backend_; }

  private:
    std::shared_ptr<Texture> load(const std::string& picture);
    RenderBackend* backend_;
    Resources* resources_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> entries_;
};

}  // namespace eng
