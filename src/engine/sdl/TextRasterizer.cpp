/*
 * Breaks a label's text into lines, sizes the block and draws it into a new surface. Measuring and
 * drawing both go through layout(), so they work from the same lines and the same size. Text is
 * split at newlines first and wrapped only when there is a box width; a box size, where given,
 * replaces the size taken from the font.
 */
#include "engine/sdl/TextRasterizer.h"

#include <algorithm>

namespace eng::sdl {

namespace {

// Skips UTF-8 continuation bytes (10xxxxxx), so a cut never splits a character: from the start of
// a three-byte character at 0 it returns 3. Needs i < s.size().
size_t nextCodePoint(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Keeps empty lines: "a\n\nb" gives "a", "" and "b", and a final newline adds an empty last line.
std::vector<std::string> splitOnNewlines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// 0 is left, 2 is right and other values centre. A line wider than the box gets a negative x when
// centred or right-aligned, and the blit clips it.
int alignedX(int boxW, int lineW, int align) {
    if (align == 0) return 0;
    if (align == 2) return boxW - lineW;
    return (boxW - lineW) / 2;
}

int alignedY(int boxH, int contentH, int valign) {
    if (valign == 1) return (boxH - contentH) / 2;
    if (valign == 2) return boxH - contentH;
    return 0;
}

}  // namespace

// A failed measurement counts as 0, which wrapInto() takes as fitting.
int TextRasterizer::textWidth(const std::string& s) const {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy: the longest prefix that fits, broken after its last space when it has one.
void TextRasterizer::wrapInto(const std::string& line, int boxWidth,
                              std::vector<std::string>& out) const {
    std::string rest = line;
    // Ends only for boxWidth >= 0, since the empty string measures 0; layoutLines() passes only
    // positive widths.
    while (textWidth(rest) > boxWidth) {
        size_t fit = nextCodePoint(rest, 0);  // at least one character per line
        for (size_t i = fit; i < rest.size(); i = nextCodePoint(rest, i)) {
            size_t next = nextCodePoint(rest, i);
            if (textWidth(rest.substr(0, next)) > boxWidth) break;
            fit = next;
        }
        // The search includes the character just after the prefix. At 10 pixels a character and a
        // 50 pixel box, "ab cd ef" has fit 5 and the space at 5 is used, giving "ab cd" and "ef";
        // the space itself is dropped. A space at 0 is refused, as it would give an empty line.
        size_t space = rest.rfind(' ', fit);
        bool breakAtSpace = fit < rest.size() && space != std::string::npos && space > 0;
        size_t cut = breakAtSpace ? space : fit;
        out.push_back(rest.substr(0, cut));
        rest = rest.substr(breakAtSpace ? cut + 1 : cut);
    }
    out.push_back(rest);
}

std::vector<std::string> TextRasterizer::layoutLines(const std::string& text, int boxWidth) const {
    std::vector<std::string> lines;
    for (const std::string& line : splitOnNewlines(text)) {
        if (boxWidth <= 0)
            lines.push_back(line);
        else
            wrapInto(line, boxWidth, lines);
    }
    return lines;
}

TextRasterizer::Layout TextRasterizer::layout(const TextRequest& req) const {
    Layout out;
    out.lines = layoutLines(req.text, req.boxWidth);
    // Starts at 1 so that text made only of newlines still has a positive width.
    int widest = 1;
    for (const std::string& l : out.lines) widest = std::max(widest, textWidth(l));
    int skip = TTF_FontLineSkip(font_);
    // The last line counts its full height, not the line skip: 3 lines with skip 20 and height 18
    // make 58.
    out.contentHeight = static_cast<int>(out.lines.size() - 1) * skip + TTF_FontHeight(font_);
    out.width = req.boxWidth > 0 ? req.boxWidth : widest;
    out.height = req.boxHeight > 0 ? req.boxHeight : out.contentHeight;
    return out;
}

TextExtent TextRasterizer::measure(const TextRequest& req) const {
    if (req.text.empty() || font_ == nullptr) return {};
    Layout l = layout(req);
    if (l.width <= 0 || l.height <= 0) return {};
    return {l.width, l.height};
}

SDL_Surface* TextRasterizer::render(const TextRequest& req) const {
    if (req.text.empty() || font_ == nullptr) return nullptr;
    const Layout lay = layout(req);
    const std::vector<std::string>& lines = lay.lines;
    const int w = lay.width, h = lay.height, contentH = lay.contentHeight;
    const int skip = TTF_FontLineSkip(font_);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) return nullptr;
    // Transparent white, so filtering at glyph edges never pulls in a dark fringe.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int y = req.boxHeight > 0 ? alignedY(h, contentH, req.valign) : 0;
    for (const std::string& line : lines) {
        SDL_Surface* glyphs = line.empty() ? nullptr
                                           : TTF_RenderUTF8_Blended(font_, line.c_str(),
                                                                    SDL_Color{255, 255, 255, 255});
        if (glyphs != nullptr) {
            // Lines do not overlap, so copying (not blending) keeps the glyph alpha exact.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect at{alignedX(w, glyphs->w, req.align), y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, out, &at);
            SDL_FreeSurface(glyphs);
        }
        // Empty lines draw nothing but still take up their height.
        y += skip;
    }
    return out;
}

}  // namespace eng::sdl
