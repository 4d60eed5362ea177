#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace eng::sdl {

// Where a face lives: a font file and the face's index inside it (for collections).
struct FontFace {
    std::string file;
    int index = 0;
    bool operator<(const FontFace& o) const {
        return std::tie(file, index) < std::tie(o.file, o.index);
    }
};

// Opens fonts that cover Chinese and Japanese for requested family names and keeps them open
// per (face, pixel size). SDL_ttf has no glyph fallback, so the face chosen must cover the text.
class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when no usable font can be opened.
    TTF_Font* font(const std::string& family, int pixelSize);
    // The family's font when it has every character of `text`, else a face that covers them all
    // (SDL_ttf draws a whole text with one font, so a missing glyph would show as a box).
    TTF_Font* fontFor(const std::string& family, int pixelSize, const std::string& text);
    // The face used for `family` (cached per family).
    FontFace faceFor(const std::string& family);
    void clear();

    // Debian's fonts-wqy-microhei, the last resort.
    static const char* fallbackFile();

  private:
    TTF_Font* open(const FontFace& face, int pixelSize);
    bool ttfReady_ = false;
    std::map<std::string, FontFace> faces_;
    // Faces that cover a text the family's face cannot, by the characters it lacked.
    std::map<std::u32string, FontFace> covering_;
    std::map<std::pair<FontFace, int>, TTF_Font*> open_;
};

// Where faces are found: fontconfig on the desktop (FontconfigMatch.cpp), the bundled font in the
// browser (web/BundledFontMatch.cpp).

// Asks fontconfig for the best face of `family` that covers zh-cn and ja; false when the best
// match does not cover both. An empty family asks for any covering face.
bool matchCjkFace(const std::string& family, FontFace& out);

// Asks fontconfig for a face that has every one of `chars`; false when none does.
bool matchCoveringFace(const std::u32string& chars, FontFace& out);

// A regular file whose name ends in a font extension (ttf, ttc, otf, otc).
bool isFontFile(const std::string& path);

// The code points of a UTF-8 text (malformed bytes are skipped).
std::u32string codePoints(const std::string& utf8);

}  // namespace eng::sdl
