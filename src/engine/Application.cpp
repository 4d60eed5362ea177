/*
 * Registers one application object with the current engine for its lifetime, and derives a
 * two-letter language code from the locale environment.
 */
#include "engine/Application.h"

#include <cctype>
#include <cstdlib>

#include "engine/Engine.h"

namespace eng {

Application::Application() {
    if (Engine* e = Engine::current()) e->setApplication(this);
}

Application::~Application() {
    Engine* e = Engine::current();
    // Another Application may have registered since, and its registration must survive this
    // destructor.
    if (e != nullptr && e->application() == this) e->setApplication(nullptr);
}

Application* Application::shared() {
    Engine* e = Engine::current();
    return e != nullptr ? e->application() : nullptr;
}

// "ja_JP.UTF-8" -> "ja"; "C", "POSIX" or nothing -> "en".
std::string Application::currentLanguage() const {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || v[0] == '\0') continue;
        bool letters = std::isalpha(static_cast<unsigned char>(v[0])) &&
                       std::isalpha(static_cast<unsigned char>(v[1]));
        if (!letters) return "en";
        // The first non-empty variable decides, even when it falls back: "POSIX" fails here on its
        // third letter, so a later LANG is not consulted.
        bool cut = v[2] == '\0' || v[2] == '_' || v[2] == '.' || v[2] == '@';
        if (!cut) return "en";
        std::string code{char(std::tolower(static_cast<unsigned char>(v[0]))),
                         char(std::tolower(static_cast<unsigned char>(v[1])))};
        return code;
    }
    return "en";
}

}  // namespace eng
