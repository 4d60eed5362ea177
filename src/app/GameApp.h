#pragma once
#include "core/AppState.h"
#include "engine/Application.h"

namespace tidemew {

// The application object: the lifecycle handlers over the state the screens share (AppState).
class GameApp : public eng::Application, public AppState {
  public:
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;

    // The running application, or null. The host's thread asks AppState::running() instead.
    static GameApp* sharedScene();
};

}  // namespace tidemew
