#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "host/HostSide.h"
#include "host/HostStore.h"

namespace tidemew::host {

struct CommandHostConfig {
    // Cans one offer wall earns, credited at the next check command.
    int32_t offerCredit = 3;
    // Where saved pictures go; "" = $XDG_PICTURES_DIR, else ~/Pictures/Tidemew.
    std::string picturesDir;
    // Resource name -> full path ("" when missing); empty = the engine's resources.
    std::function<std::string(const std::string&)> resourcePath;
    // Calendar seconds; empty = the engine's clock.
    std::function<int64_t()> now;
    // The application's background handler, run before "ExitAd" ends the program;
    // empty = the engine's running application.
    std::function<void()> background;
    // The player's language code, read each time the host speaks ("en" is English); empty =
    // the default, Chinese.
    std::function<std::string()> language;
};

// The stand-in for the phone's host application: receives every message box, performs the
// host commands, keeps the can balance and answers "getPoint" through the HostSide.
class CommandHost : public eng::HostInterface {
  public:
    CommandHost(HostStore& store, HostSide& side, CommandHostConfig config = {});
    // The store may outlive it (its end makes a last attempt to save, which may tell the player
    // saving works again): its notices stop reaching this host here.
    ~CommandHost() override;
    CommandHost(const CommandHost&) = delete;
    CommandHost& operator=(const CommandHost&) = delete;

    void messageBox(const std::string& text, const std::string& title) override;
    void perform(const std::string& command);
    // Shows the notifications that have come due (also those due during an earlier run).
    void pollNotifications();

    int32_t balance() const { return store_.balance(); }
    void setBalance(int32_t cans);
    // The cans the offers will credit at the next check command.
    void setPendingCredit(int32_t cans) { store_.setPendingCredit(cans); }

  private:
    using Args = std::vector<std::string>;
    void changeBalance(const Args& a, int sign);
    void creditOffers();
    void showOfferWall();
    void startNotification(const Args& a, const std::string& command);
    void stopNotification(const std::string& command);
    void setAchievement(const Args& a, const std::string& command);
    void setLeaderboard(const Args& a, const std::string& command);
    void record(const Args& a, const std::string& command);
    void share(const Args& a, const std::string& command);
    void mail(const Args& a, const std::string& command);
    void open(const std::string& address, const std::string& command);
    void savePhoto(const Args& a, const std::string& command);
    void exitApp();
    std::string picturesDir() const;
    std::string resourcePath(const std::string& name) const;
    std::string language() const;
    int64_t now() const;

    HostStore& store_;
    HostSide& side_;
    CommandHostConfig config_;
};

// The text after the n-th "@" (the whole command for n = 0); "" when there are fewer.
std::string restAfter(const std::string& command, size_t n);
// Splits at every "@", keeping empty pieces.
std::vector<std::string> splitCommand(const std::string& command);

}  // namespace tidemew::host
