/*
 * Shows modal boxes through SDL and reports on stderr when SDL cannot show one. Both functions
 * attach the box to the window that has the focus at that moment, so the caller passes no window.
 */
#include "engine/sdl/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace eng::sdl {

namespace {

// Button ids that SDL hands back in `pressed`; both differ from the -1 it starts with, which
// stands for no button.
constexpr int kNo = 0;
constexpr int kYes = 1;

SDL_Window* parentWindow() {
    SDL_Window* parent = SDL_GetKeyboardFocus();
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

Answer askYesNo(const std::string& title, const std::string& text, const std::string& yes,
                const std::string& no) {
    // SDL gets bare pointers into the caller's strings, which live until the modal call returns.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, yes.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = parentWindow();
    box.title = title.c_str();
    box.message = text.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::fprintf(stderr, "log: no question box: %s\n", SDL_GetError());
        return Answer::NoBox;
    }
    return pressed == kYes ? Answer::Yes : Answer::No;
}

}  // namespace eng::sdl
