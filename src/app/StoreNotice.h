#pragma once
#include <string>

#include "engine/Store.h"

namespace tidemew {

// Tells the player, in a plain message box, what happened to the save: kept aside because it
// was damaged (and where), or not being saved at all.
void showStoreNotice(eng::StoreNotice notice, const std::string& detail);

// The text the window program shows when the save is already in use by another running game.
extern const char* const kAlreadyRunningText;
// The start of what it shows when a save cannot be used at all (the reason follows).
extern const std::string kCannotUseSaveText;

}  // namespace tidemew
