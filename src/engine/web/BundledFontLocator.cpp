/*
 * Answers font requests with one of two fixed files, returning false and leaving `out` as it was
 * when isFontFile() rejects the file.
 */
#include "engine/web/BundledFontLocator.h"

#include <memory>

namespace eng::sdl {

namespace {

// Where the page writes the fonts before the game starts.
const FontFace kMain{"/fonts/tidemew.ttf", 0};
const FontFace kCovering{"/fonts/tidemew-cover.otf", 0};

}  // namespace

bool BundledFontLocator::cjkFace(const std::string& /*family*/, FontFace& out) {
    if (!isFontFile(kMain.file)) return false;
    out = kMain;
    return true;
}

// Only an empty `chars` matters here; which characters it holds does not change the face given.
bool BundledFontLocator::coveringFace(const std::u32string& chars, FontFace& out) {
    if (chars.empty() || !isFontFile(kCovering.file)) return false;
    out = kCovering;
    return true;
}

std::string BundledFontLocator::lastResortFile() const {
    return kMain.file;
}

std::unique_ptr<FontLocator> platformFontLocator() {
    return std::make_unique<BundledFontLocator>();
}

}  // namespace eng::sdl
