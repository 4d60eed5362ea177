#include "engine/sdl/FontLibrary.h"

namespace eng::sdl {

namespace {

// The page's two faces, cut at build time down to every character the game can show: the face
// of every text, and the one for a text with a character the first lacks (as fontconfig picks
// them on the desktop). No other font is ever needed.
const FontFace kMain{"/fonts/tidemew.ttf", 0};
const FontFace kCovering{"/fonts/tidemew-cover.otf", 0};

}  // namespace

bool matchCjkFace(const std::string& family, FontFace& out) {
    if (!isFontFile(kMain.file)) return false;
    out = kMain;
    return true;
}

bool matchCoveringFace(const std::u32string& chars, FontFace& out) {
    if (chars.empty() || !isFontFile(kCovering.file)) return false;
    out = kCovering;
    return true;
}

}  // namespace eng::sdl
