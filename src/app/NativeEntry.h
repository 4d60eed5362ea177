#pragma once
#include <cstdint>

namespace tidemew {

// The native entry points a phone host calls; the desktop programs call them the same way.
// The engine (eng::Engine) must exist before nativeInit and outlive nativeShutdown.

// Library load: takes the host's virtual machine handle (unused on the desktop) and reports the
// bridge version (1.4).
int32_t nativeLibraryLoad(void* vm);
// Native initialisation with the surface size in pixels: the first call creates the application
// and runs its launch handler; later calls only reload rendering resources.
void nativeInit(int width, int height);
// The inbound point entry: the host's answer to "getPoint". May be called from any thread.
void nativeGetPoint(int32_t balance);
// Ends the scenes, then the application object (the desktop host's process end, the
// simulator's restart).
void nativeShutdown();

}  // namespace tidemew
