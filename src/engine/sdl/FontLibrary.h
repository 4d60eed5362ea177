#pragma once
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/sdl/BackendOnly.h"  // game code stops here
#include "engine/sdl/FontLocator.h"

namespace eng::sdl {

// Opens fonts that cover Chinese and Japanese for requested family names and keeps them open
// per (face, pixel size). SDL_ttf has no glyph fallback, so the face chosen must cover the text.
class FontLibrary {
  public:
    // Faces from the platform's locator.
    FontLibrary();
    explicit FontLibrary(std::unique_ptr<FontLocator> locator);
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

    // The locator's last resort.
    std::string fallbackFile() const;

  private:
    TTF_Font* open(const FontFace& face, int pixelSize);
    // The locator's first look-up (fontconfig reads its configuration and caches then) runs on
    // a thread of its own from the start, so the first label does not wait for all of it;
    // joined before the locator is used here.
    void startLocator();
    void awaitLocator();
    std::unique_ptr<FontLocator> locator_;
    std::thread locatorSetUp_;
    bool ttfReady_ = false;
    std::map<std::string, FontFace> faces_;
    // Faces that cover a text the family's face cannot, by the characters it lacked.
    std::map<std::u32string, FontFace> covering_;
    std::map<std::pair<FontFace, int>, TTF_Font*> open_;
};

}  // namespace eng::sdl
