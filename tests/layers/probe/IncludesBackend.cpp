// Built as game code by the layers.game_cannot_include_backend test, which expects it not to
// compile. MessageBox.h itself includes no SDL header: the backend's own guard has to stop it.
#include "engine/desktop/MessageBox.h"

void probeBackend() {
    eng::sdl::showMessageBox("title", "text");
}
