#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// Lays out and renders a label's text: "\n" breaks lines, a box width wraps them (at spaces, or
// between any two characters when a run has none, as Chinese and Japanese text needs), each line
// is aligned on its own and a box height places the block vertically (clipping what overflows).
class TextRasterizer {
  public:
    explicit TextRasterizer(TTF_Font* font) : font_(font) {}
    // White glyphs on a transparent ARGB surface owned by the caller; null for empty text.
    SDL_Surface* render(const TextRequest& req) const;
    // The size render() gives, without drawing (0 x 0 when it gives nothing).
    TextExtent measure(const TextRequest& req) const;
    // The lines the text becomes for a box of `boxWidth` pixels (0 = no wrapping).
    std::vector<std::string> layoutLines(const std::string& text, int boxWidth) const;
    int textWidth(const std::string& s) const;

  private:
    struct Layout {
        std::vector<std::string> lines;
        int width = 0;
        int height = 0;
        int contentHeight = 0;
    };
    Layout layout(const TextRequest& req) const;
    void wrapInto(const std::string& line, int boxWidth, std::vector<std::string>& out) const;
    TTF_Font* font_;
};

}  // namespace eng::sdl
