#pragma once

namespace eng {

// The game's application object derives from this; the engine calls the handlers.
class Application {
  public:
    Application();
    virtual ~Application();
    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
    static Application* shared();
};

}  // namespace eng
