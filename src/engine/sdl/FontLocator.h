#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// Where a face lives: a font file and the face's index inside it (for collections).
struct FontFace {
    std::string file;
    int index = 0;
    bool operator<(const FontFace& o) const {
        return std::tie(file, index) < std::tie(o.file, o.index);
    }
};

// Where text faces come from: the system's font configuration on the desktop, a bundled file
// where there is none (the web). The font library asks only this, so a platform without
// fontconfig swaps the locator and keeps the rest of the text path.
class FontLocator {
  public:
    virtual ~FontLocator() = default;
    // The best face of `family` that covers Chinese and Japanese; false when the best match does
    // not cover both. An empty family asks for any covering face.
    virtual bool cjkFace(const std::string& family, FontFace& out) = 0;
    // A face that has every one of `chars`; false when none does.
    virtual bool coveringFace(const std::u32string& chars, FontFace& out) = 0;
    // The file tried when nothing else opens.
    virtual std::string lastResortFile() const = 0;
};

// The platform's locator. Each backend build links exactly one definition (fontconfig on the
// desktop).
std::unique_ptr<FontLocator> platformFontLocator();

// A regular file with a font extension (ttf, ttc, otf, otc).
bool isFontFile(const std::string& path);

}  // namespace eng::sdl
