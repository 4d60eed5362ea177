#pragma once
#include <string>

namespace eng {

// The application that hosts the game receives every message box. Title "command" marks a host
// command; any other title is a dialog for the player. The call returns at once.
class HostInterface {
  public:
    virtual ~HostInterface() = default;
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
};

}  // namespace eng
