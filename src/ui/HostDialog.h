#pragma once
#include <functional>
#include <string>

namespace tidemew::ui {

// Dialogs drawn in the game's own window, in the game's look, over whatever screen runs: a message
// with a close button, or a question with Yes and No. While one is up the screen behind takes no
// touches and no keys, but goes on running; the back key closes a message and answers No. Dialogs
// that come meanwhile wait their turn. Used where a phone would show its own boxes (the desktop
// host's stand-ins); call on the thread that runs the engine. The buttons' pictures are those of
// the language code ("en": the English ones).
void showMessage(const std::string& title, const std::string& text,
                 const std::string& languageCode = "ja");
void ask(const std::string& text, std::function<void()> yes, std::function<void()> no = {},
         const std::string& languageCode = "ja");

}  // namespace tidemew::ui
