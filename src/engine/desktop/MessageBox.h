#pragma once
#include <string>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// A system message box, for what must be said before (or without) a game window; on stderr when
// no box can be shown. In the window, dialogs are drawn by the game (ui/HostDialog.h).
void showMessageBox(const std::string& title, const std::string& text);

}  // namespace eng::sdl
