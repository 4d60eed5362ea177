// Built as game code by the layers.game_can_include_engine test: the control that shows the two
// failing probes fail for their includes, not because a probe cannot be built at all.
#include "engine/Director.h"
#include "engine/Engine.h"

bool probeEngine() {
    return eng::Engine::current() != nullptr;
}
