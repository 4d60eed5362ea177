#pragma once
#include <string>

#include "engine/sdl/BackendOnly.h"  // game code stops here

namespace eng::sdl {

// A modal message box over the game's window; on stderr when no box can be shown.
void showMessageBox(const std::string& title, const std::string& text);

enum class Answer { Yes, No, NoBox };

// A modal question with a Yes and a No button (Return answers Yes, Escape No; a box closed
// without an answer is No). NoBox when no box could be shown.
// `yes` and `no` are the buttons' words.
Answer askYesNo(const std::string& title, const std::string& text, const std::string& yes = "是",
                const std::string& no = "否");

}  // namespace eng::sdl
