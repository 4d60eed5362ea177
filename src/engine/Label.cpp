/*
 * Turns a string, font name and size into a measured, drawable node. A change to the text, size or
 * alignment only marks the label stale: measureContent works out the size when asked, and draw
 * rasterises the text on its next call and keeps the texture for later frames. Both describe the
 * text through the same request(), in pixels. With no render backend the size is an estimate and
 * nothing is drawn.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace eng {

namespace {

float contentScale() {
    Engine* e = Engine::current();
    return e != nullptr ? e->director().contentScaleFactor() : 1.0f;
}

RenderBackend* textBackend() {
    Engine* e = Engine::current();
    return e != nullptr ? e->textures().backend() : nullptr;
}

// Without a backend: ASCII glyphs 0.6 em wide, others (CJK) a full em; one em per line.
Size estimateText(const std::string& text, float fontSize) {
    if (text.empty()) return {};
    float widest = 0, line = 0;
    int lines = 1;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        // Continuation bytes, 0x80 to 0xBF, pass neither test, so a multi-byte character counts
        // once. An "A" and one CJK character at size 10 give 6 + 10 = 16.
        if (ch < 0x80) line += fontSize * 0.6f;
        if (ch >= 0xC0) line += fontSize;  // lead byte of a multi-byte character
    }
    return {std::max(widest, line), fontSize * lines};
}

int alignCode(TextAlign a) {
    return a == TextAlign::Left ? 0 : a == TextAlign::Right ? 2 : 1;
}
int valignCode(VerticalAlign a) {
    return a == VerticalAlign::Top ? 0 : a == VerticalAlign::Bottom ? 2 : 1;
}

}  // namespace

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, Size(), TextAlign::Center, VerticalAlign::Top);
}

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font, float size,
                                     Size box, TextAlign align, VerticalAlign valign) {
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->font_ = font;
    l->fontSize_ = size;
    l->box_ = box;
    l->align_ = align;
    l->valign_ = valign;
    l->refresh();
    return l;
}

Label::Label() {
    setDefaultAnchor({0.5f, 0.5f});
}

Label::~Label() = default;

std::string Label::dumpDetail() const {
    std::string out = "\"";
    for (char ch : text_) {
        if (ch == '\n') {
            out += "\\n";
            continue;
        }
        out += ch;
    }
    return out + "\"";
}

void Label::setString(const std::string& text) {
    // An unchanged string keeps its texture and measured size, so setting it every frame costs no
    // rasterising.
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    refresh();
}

void Label::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    refresh();
}

// Calls no backend, so several setters between two draws cost one renderText call.
void Label::refresh() {
    textureStale_ = true;
    texture_.reset();
    markContentStale();
}

TextRequest Label::request() const {
    float f = contentScale();
    TextRequest req;
    req.text = text_;
    req.font = font_;
    // At content scale 2 a size of 12 asks for 24 pixels. The lower limit stops a tiny size from
    // rounding to 0.
    req.pixelSize = std::max(1, int(std::lround(fontSize_ * f)));
    req.boxWidth = int(std::lround(box_.width * f));
    req.boxHeight = int(std::lround(box_.height * f));
    req.align = alignCode(align_);
    req.valign = valignCode(valign_);
    return req;
}

Size Label::measureContent() const {
    // With both sides set the text cannot affect the size, so nothing is measured. With one side
    // set, the other comes from the text.
    if (box_.width > 0 && box_.height > 0) return box_;
    RenderBackend* backend = textBackend();
    Size textSize;
    if (backend == nullptr) {
        textSize = estimateText(text_, fontSize_);
    } else if (!text_.empty()) {
        TextExtent e = backend->measureText(request());
        float f = contentScale();
        // The extent is in pixels and the content size in design points: 100 pixels at scale 2
        // become 50.
        textSize = {e.width / f, e.height / f};
    }
    Size content = textSize;
    if (box_.width > 0) content.width = box_.width;
    if (box_.height > 0) content.height = box_.height;
    return content;
}

void Label::draw(RenderContext& ctx, const Affine& world) const {
    if (textureStale_) {
        // Cleared before the attempt, so a rendering that yields no texture is not retried every
        // frame, only after the next refresh().
        textureStale_ = false;
        RenderBackend* backend = textBackend();
        if (backend != nullptr && !text_.empty()) texture_ = backend->renderText(request());
    }
    if (!texture_) return;
    Size box = contentSize();
    Size tex = pictureSize(texture_.get());
    // A texture smaller than the box sits in it by the alignment (y up: top = box height).
    float dx = 0, dy = 0;
    // Left and Bottom need no offset. In a box 100 wide, a texture 60 wide moves 20 for Center and
    // 40 for Right.
    if (align_ == TextAlign::Center) dx = (box.width - tex.width) / 2;
    if (align_ == TextAlign::Right) dx = box.width - tex.width;
    if (valign_ == VerticalAlign::Top) dy = box.height - tex.height;
    if (valign_ == VerticalAlign::Center) dy = (box.height - tex.height) / 2;
    Affine m = ctx.designToPixels() * world * Affine::translation(dx, dy);
    ctx.backend().drawTexture(*texture_, m, tex.width, tex.height,
                              drawColor(ctx, color(), opacity()));
}

}  // namespace eng
