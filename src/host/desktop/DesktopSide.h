#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/HostSide.h"

namespace tidemew::host {

struct DesktopCallbacks {
    // The inbound point entry (nativeGetPoint); called from the answer thread.
    std::function<void(int32_t)> pointEntry;
    // Shows a dialog (the window program draws it over the game); empty = a log line.
    std::function<void(const std::string& title, const std::string& text)> dialog;
    // Asks the player whether to end the program: true ends it now; false goes on (an asker that
    // cannot wait ends the program itself on a yes). Empty = ends without asking.
    std::function<bool()> confirmExit;
    // Ends the program's main loop.
    std::function<void()> quit;
    // The player's language code for the texts this side adds ("en" is English); called on the
    // thread that shows dialogs. Empty = the default, Chinese.
    std::function<std::string()> language;
};

// The desktop program's side of the host: answers "getPoint" from its own thread after a short
// delay, opens addresses with xdg-open, notifies with notify-send when present. Where a phone's
// service has no stand-in here the player is told: an address nothing can open (no opener, or an
// opener that fails, as xdg-open does without a browser or mail program) is named in a dialog, a
// saved picture's dialog says where the file went, credited offers are announced.
class DesktopSide : public HostSide {
  public:
    explicit DesktopSide(DesktopCallbacks callbacks,
                         std::chrono::milliseconds answerDelay = std::chrono::milliseconds(100));
    ~DesktopSide() override;
    DesktopSide(const DesktopSide&) = delete;
    DesktopSide& operator=(const DesktopSide&) = delete;
    // Stops the answer thread; pending answers are dropped. Call before the application ends.
    void stop();

    void answerPoint(int32_t balance) override;
    void openAddress(const std::vector<std::string>& argv) override;
    void notify(const std::string& text) override;
    void showDialog(const std::string& title, const std::string& text) override;
    bool confirmExit() override;
    void exitApp() override;
    void log(const std::string& text) override;
    void pictureSaved(const std::string& path) override;
    void offersCredited(const std::string& title, const std::string& text) override;
    // Shows what the opener threads found (an address that did not open); call from the thread
    // that shows dialogs, each frame.
    void poll();

  private:
    struct Answer {
        std::chrono::steady_clock::time_point due;
        int32_t balance;
    };
    void run();
    std::string language() const;
    struct Late {
        std::mutex mutex;
        std::deque<std::pair<std::string, std::string>> dialogs;
    };

    DesktopCallbacks callbacks_;
    std::chrono::milliseconds delay_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Answer> answers_;
    bool stopping_ = false;
    std::thread thread_;
    std::shared_ptr<Late> late_ = std::make_shared<Late>();
    std::string savedPicture_;  // named in the next untitled dialog (the game's "saved" message)
};

}  // namespace tidemew::host
