#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/HostSide.h"

namespace tidemew::web {

// The browser page's side of the host. There are no threads in the page: "getPoint" is answered
// when the next frame starts, through the inbound point entry. Addresses open in a new tab,
// saved pictures are offered as downloads, notifications are Web Notifications and dialogs are
// drawn in the page.
class WebSide : public host::HostSide {
  public:
    // `pointEntry` is the inbound point entry. A page cannot wait for an answer, so "ExitAd" calls
    // `ask` and goes on playing; the page's yes then ends the game itself (background handler
    // first). `exit` ends the game at once.
    WebSide(std::function<void(int32_t)> pointEntry, std::function<void()> ask,
            std::function<void()> exit);

    // Sends the answers owed since the last frame, each with the balance it was asked with.
    void deliverPendingAnswers();
    // Answers are owed: the next frame must come without rest.
    bool answersPending() const { return !answers_.empty(); }

    void answerPoint(int32_t balance) override;
    void openAddress(const std::vector<std::string>& argv) override;
    void notify(const std::string& text) override;
    void showDialog(const std::string& title, const std::string& text) override;
    bool confirmExit() override;
    void exitApp() override;
    void log(const std::string& text) override;
    void pictureSaved(const std::string& path) override;
    void offersCredited(const std::string& title, const std::string& text) override;

  private:
    std::function<void(int32_t)> pointEntry_;
    std::function<void()> ask_;
    std::function<void()> exit_;
    std::vector<int32_t> answers_;
};

}  // namespace tidemew::web
