/*
 * Shows text in a system box over the focused window, or writes it to stderr when SDL reports
 * failure.
 */
#include "engine/desktop/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace eng::sdl {

namespace {

SDL_Window* parentWindow() {
    SDL_Window* parent = SDL_GetKeyboardFocus();
    // With no focus anywhere this stays null: a box without a parent.
    if (parent == nullptr) parent = SDL_GetMouseFocus();
    return parent;
}

}  // namespace

void showMessageBox(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 parentWindow()) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace eng::sdl
