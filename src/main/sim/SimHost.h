#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "host/CommandHost.h"
#include "host/HostSide.h"
#include "host/HostStore.h"
#include "main/sim/SimOutput.h"

namespace tidemew::sim {

// The simulator's host: prints every message box the game sends, performs host commands through
// the desktop command table, and answers "getPoint" only when the simulator starts the next frame
// (never inside the call that asked). Addresses, notifications and the host's own dialogs are not
// performed. "ExitAd" is only recorded: the simulator runs the background handler and ends the
// process once the call that sent it has returned, as a phone host finishes its activity later.
class SimHost : public eng::HostInterface, private host::HostSide {
  public:
    SimHost(SimOutput& out, const std::string& hostStorePath);
    void messageBox(const std::string& text, const std::string& title) override;

    // Sends the answers asked for since the last frame through the inbound point entry, each
    // with the balance as it is now.
    void deliverPendingAnswers();
    void setBalance(int32_t cans) { commands_.setBalance(cans); }
    void setPendingCredit(int32_t cans) { commands_.setPendingCredit(cans); }
    bool exitRequested() const { return exitRequested_; }
    // Another running game holds the host's store.
    bool lockedElsewhere() const { return store_.lockedElsewhere(); }
    const std::string& refusal() const { return store_.refusal(); }
    // A new process: no answers owed, no exit pending.
    void reset();

  private:
    void answerPoint(int32_t balance) override;
    void openAddress(const std::vector<std::string>& /*argv*/) override {}
    void notify(const std::string& /*text*/) override {}
    void showDialog(const std::string& /*title*/, const std::string& /*text*/) override {}
    void storeNotice(const std::string& title, const std::string& text) override;
    void exitApp() override { exitRequested_ = true; }
    void log(const std::string& /*text*/) override {}

    SimOutput& out_;
    host::HostStore store_;
    host::CommandHost commands_;
    int pendingAnswers_ = 0;
    bool exitRequested_ = false;
};

}  // namespace tidemew::sim
