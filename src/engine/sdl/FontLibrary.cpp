/*
 * Resolves a family name to a face through the locator, opens that face with SDL_ttf at a pixel
 * size, and caches both steps. fontFor adds a check of the text and turns to another face when
 * glyphs are lacking. The locator is warmed up on a second thread, so awaitLocator must come
 * before each use of it here. The returned fonts belong to the library and are closed by clear()
 * or the destructor.
 */
#include "engine/sdl/FontLibrary.h"

#include <cstdio>

#include "engine/sdl/PictureDecoder.h"
#include "util/Utf8.h"

namespace eng::sdl {

FontLibrary::FontLibrary() : FontLibrary(platformFontLocator()) {}

FontLibrary::FontLibrary(std::unique_ptr<FontLocator> locator) : locator_(std::move(locator)) {
    ttfReady_ = TTF_Init() == 0;
    startLocator();
}

void FontLibrary::startLocator() {
#if !defined(__EMSCRIPTEN__)
    shareOneHeap();
    // The result is thrown away; only the set-up done on the way matters. The raw pointer stays
    // valid because the destructor joins the thread before the locator is freed.
    locatorSetUp_ = std::thread([locator = locator_.get()] {
        FontFace any;
        locator->cjkFace("", any);
    });
#endif
}

// After the first join the thread is no longer joinable, so later calls cost next to nothing.
// Where no thread was started this does nothing.
void FontLibrary::awaitLocator() {
    if (locatorSetUp_.joinable()) locatorSetUp_.join();
}

std::string FontLibrary::fallbackFile() const {
    // Joining changes the thread member, hence the cast in a const method.
    const_cast<FontLibrary*>(this)->awaitLocator();
    return locator_->lastResortFile();
}

FontLibrary::~FontLibrary() {
    awaitLocator();
    // Fonts must be closed before TTF_Quit shuts the library down.
    clear();
    if (ttfReady_) TTF_Quit();
}

// Pointers handed out earlier are invalid after this. The chosen faces stay cached, so fonts
// reopen without a new look-up.
void FontLibrary::clear() {
    for (auto& entry : open_) TTF_CloseFont(entry.second);
    open_.clear();
}

// A font file given directly is used as it is; otherwise the family, then any face, must
// cover Chinese and Japanese; WenQuanYi Micro Hei is the last resort.
FontFace FontLibrary::faceFor(const std::string& family) {
    auto it = faces_.find(family);
    if (it != faces_.end()) return it->second;
    awaitLocator();
    FontFace face;
    if (isFontFile(family)) {
        face.file = family;
    } else if (!locator_->cjkFace(family, face) && !locator_->cjkFace("", face)) {
        face = FontFace{fallbackFile(), 0};
    }
    faces_[family] = face;
    return face;
}

TTF_Font* FontLibrary::fontFor(const std::string& family, int pixelSize, const std::string& text) {
    TTF_Font* primary = font(family, pixelSize);
    if (primary == nullptr) return nullptr;
    std::u32string lacking;
    for (char32_t cp : tidemew::util::codePoints(text)) {
        // Line breaks are not drawn, so a missing glyph for them must not force another face.
        if (cp == U'\n' || cp == U'\r') continue;
        if (!TTF_GlyphIsProvided32(primary, static_cast<Uint32>(cp)) &&
            lacking.find(cp) == std::u32string::npos)
            lacking.push_back(cp);
    }
    if (lacking.empty()) return primary;
    auto it = covering_.find(lacking);
    if (it == covering_.end()) {
        awaitLocator();
        FontFace face;
        // The covering face must have the whole text, not just what the primary lacked.
        std::u32string all;
        for (char32_t cp : tidemew::util::codePoints(text))
            if (cp != U'\n' && cp != U'\r' && all.find(cp) == std::u32string::npos)
                all.push_back(cp);
        // When no face has all the characters, the family's own face is cached as the answer, so
        // the search is not repeated.
        if (!locator_->coveringFace(all, face)) face = faceFor(family);
        it = covering_.emplace(lacking, face).first;
    }
    TTF_Font* f = open(it->second, pixelSize);
    return f != nullptr ? f : primary;
}

TTF_Font* FontLibrary::font(const std::string& family, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    return open(faceFor(family), pixelSize);
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(face, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    const std::string lastResort = fallbackFile();
    if (f == nullptr && face.file != lastResort)
        f = TTF_OpenFontIndex(lastResort.c_str(), pixelSize, 0);
    if (f == nullptr) {
        std::fprintf(stderr, "log: no usable font in \"%s\": %s\n", face.file.c_str(),
                     TTF_GetError());
        return nullptr;
    }
    // Stored under the face asked for even if the last resort was opened, so the failed open is
    // not repeated. A complete failure is not stored and is tried again next time.
    open_[key] = f;
    return f;
}

}  // namespace eng::sdl
