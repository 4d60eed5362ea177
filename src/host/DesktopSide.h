#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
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
};

// The desktop program's side of the host: answers "getPoint" from its own thread after a short
// delay, opens addresses with xdg-open, notifies with notify-send when present.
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

  private:
    struct Answer {
        std::chrono::steady_clock::time_point due;
        int32_t balance;
    };
    void run();

    DesktopCallbacks callbacks_;
    std::chrono::milliseconds delay_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Answer> answers_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tidemew::host
