#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tidemew::host {

// What differs between the desktop program and the simulator when the host acts: how the
// balance answer travels back, how addresses and notifications reach the user, how dialogs
// show and how the program ends.
class HostSide {
  public:
    virtual ~HostSide() = default;
    // Deliver the balance through the inbound point entry later, never inside this call.
    virtual void answerPoint(int32_t balance) = 0;
    // Run an opener program; argv[0] is the program, never a shell.
    virtual void openAddress(const std::vector<std::string>& argv) = 0;
    virtual void notify(const std::string& text) = 0;
    virtual void showDialog(const std::string& title, const std::string& text) = 0;
    // What the player must know about the host's own save (damaged, or not being saved).
    virtual void storeNotice(const std::string& title, const std::string& text) {
        showDialog(title, text);
    }
    // Whether the player really wants to end the program ("ExitAd"). A side that cannot ask
    // (the simulator) ends at once.
    virtual bool confirmExit() { return true; }
    // End the program; the background handler has already run.
    virtual void exitApp() = 0;
    virtual void log(const std::string& text) = 0;
    // A picture was saved for the user at `path` (the browser then offers it as a download).
    virtual void pictureSaved(const std::string& /*path*/) {}
    // Cans the offers earned were credited at a check; a side that shows it tells the player.
    virtual void offersCredited(const std::string& /*title*/, const std::string& /*text*/) {}
};

}  // namespace tidemew::host
