#pragma once
#include <string>

namespace eng::sdl {
class SdlRenderer;
}

namespace tidemew::sim {

// Draws the renderer's current frame into FILE as a PNG, checking every write (a full disk, a
// size limit, /dev/full): "" on success, else why it failed. The picture is first encoded into
// a private temporary file, whose encoder does not report every failed write.
std::string writeScreenshot(eng::sdl::SdlRenderer& renderer, const std::string& file);

}  // namespace tidemew::sim
