// The desktop host's command parser on arbitrary command texts (one per input line): no crash,
// the balance never below 0, and nothing but an http, https or mailto address ever reaches the
// opener, always as xdg-open's single argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "host/CommandHost.h"
#include "host/HostAddress.h"
#include "host/HostSide.h"
#include "host/HostStore.h"

namespace {

// Records nothing and runs nothing; checks what the host hands over.
class CheckingSide : public tidemew::host::HostSide {
  public:
    void answerPoint(int32_t balance) override { fuzzCheck(balance >= 0, "a negative balance"); }
    void openAddress(const std::vector<std::string>& argv) override {
        fuzzCheck(argv.size() == 2 && argv[0] == "xdg-open", "the opener called another way");
        fuzzCheck(tidemew::host::isOpenableAddress(argv[1]), "an address that may not be opened");
        fuzzCheck(argv[1].find_first_of(" \t\r\n") == std::string::npos, "a blank in an address");
    }
    void notify(const std::string&) override {}
    void showDialog(const std::string&, const std::string&) override {}
    void exitApp() override {}
    void log(const std::string&) override {}
};

std::vector<std::string> linesOf(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(static_cast<char>(data[i]));
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tidemew::host::HostStore store(":memory:");
    CheckingSide side;
    tidemew::host::CommandHostConfig config;
    config.resourcePath = [](const std::string&) { return std::string(); };  // nothing to copy
    config.now = [] { return int64_t{1767268800}; };
    config.background = [] {};
    config.picturesDir = "/nonexistent/tidemew-fuzz";
    tidemew::host::CommandHost host(store, side, config);
    for (const std::string& line : linesOf(data, size)) {
        host.messageBox(line, "command");
        fuzzCheck(host.balance() >= 0, "a negative balance");
        fuzzCheck(store.pendingCredit() >= 0, "a negative pending credit");
    }
    host.pollNotifications();
    return 0;
}
