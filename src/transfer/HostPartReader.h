#pragma once
#include <string>

#include "transfer/JsonValue.h"
#include "transfer/SaveData.h"

namespace tidemew::save {

// Reads the "host" part of a save: {"cans": N, "achievements": [{"name", "percent", "shown"}],
// "leaderboards": [{"board", "score"}]}, with the values the game's reports can leave there.
class HostPartReader {
  public:
    // "" with `out` filled, or the one-line reason it is refused.
    static std::string read(const JsonValue& host, HostPart& out);

  private:
    explicit HostPartReader(HostPart& out) : out_(out) {}
    std::string list(const JsonValue& host, const std::string& name);
    std::string achievement(const JsonValue& a);
    std::string leaderboard(const JsonValue& b);
    bool seen(const std::string& name, bool board) const;

    HostPart& out_;
};

}  // namespace tidemew::save
