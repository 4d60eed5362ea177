/*
 * Registers the application object with the current engine, which shared() then asks for it.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace eng {

Application::Application() {
    if (Engine* e = Engine::current()) e->setApplication(this);
}

Application::~Application() {
    Engine* e = Engine::current();
    // Another application registered since then keeps its place.
    if (e != nullptr && e->application() == this) e->setApplication(nullptr);
}

Application* Application::shared() {
    Engine* e = Engine::current();
    return e != nullptr ? e->application() : nullptr;
}

}  // namespace eng
