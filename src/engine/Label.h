#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/Render.h"

namespace eng {

class Texture;

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

// A text label. The font name is matched (fontconfig) against fonts that also cover Chinese and
// Japanese; the text is rasterised at the content scale factor. "\n" breaks lines. With a text box
// (non-zero dimensions) the text wraps inside it and the content size is the box.
// The default colour is white; colour multiplies the rendered (white) glyphs.
class Label : public Node {
  public:
    static std::shared_ptr<Label> create(const std::string& text, const std::string& font,
                                         float size);
    static std::shared_ptr<Label> create(const std::string& text, const std::string& font,
                                         float size, Size box, TextAlign align,
                                         VerticalAlign valign = VerticalAlign::Top);
    Label();
    ~Label() override;
    const char* kindName() const override { return "Label"; }
    std::string dumpDetail() const override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    const std::string& fontName() const { return font_; }
    // The text box (0 x 0 when the label has none).
    Size dimensions() const { return box_; }
    void setAlignment(TextAlign align);

    void draw(RenderContext& ctx, const Affine& world) const override;

  protected:
    Size measureContent() const override;

  private:
    // The text changed: measured when its size is next asked for, rasterised when next drawn.
    void refresh();
    TextRequest request() const;
    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Size box_;
    TextAlign align_ = TextAlign::Center;
    VerticalAlign valign_ = VerticalAlign::Top;
    mutable std::shared_ptr<Texture> texture_;
    mutable bool textureStale_ = true;
};

}  // namespace eng
