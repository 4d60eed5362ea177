#pragma once
#include <string>

namespace tidemew::sim {

// A fresh private folder for the store files a run was not given; removed with what the
// stores left in it when the run ends.
class TempStores {
  public:
    TempStores() = default;
    ~TempStores();
    TempStores(const TempStores&) = delete;
    TempStores& operator=(const TempStores&) = delete;

    // Path of `name` inside the folder (made on first use); "" when no folder can be made.
    std::string path(const std::string& name);

  private:
    std::string dir_;
};

}  // namespace tidemew::sim
