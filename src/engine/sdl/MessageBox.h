#pragma once
#include <string>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// A modal message box over the game's window; on stderr when no box can be shown.
void showMessageBox(const std::string& title, const std::string& text);

}  // namespace eng::sdl
