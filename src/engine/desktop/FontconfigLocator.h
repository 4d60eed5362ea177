#pragma once
#include <string>

#include "engine/sdl/BackendOnly.h"  // game code stops here
#include "engine/sdl/FontLocator.h"

namespace eng::sdl {

// Faces through fontconfig; Debian's fonts-wqy-microhei is the last resort.
class FontconfigLocator : public FontLocator {
  public:
    bool cjkFace(const std::string& family, FontFace& out) override;
    bool coveringFace(const std::u32string& chars, FontFace& out) override;
    std::string lastResortFile() const override;
};

}  // namespace eng::sdl
