#pragma once
#include <string>

#include "engine/sdl/BackendOnly.h"  // game code stops here
#include "engine/sdl/FontLocator.h"

namespace eng::sdl {

// The page's two faces, cut at build time down to every character the game can show: one for
// every text and one for a text with a character the first lacks, as fontconfig picks them on the
// desktop (WenQuanYi Micro Hei, then Noto Sans CJK SC). No other font is ever needed.
class BundledFontLocator : public FontLocator {
  public:
    bool cjkFace(const std::string& family, FontFace& out) override;
    bool coveringFace(const std::u32string& chars, FontFace& out) override;
    std::string lastResortFile() const override;
};

}  // namespace eng::sdl
