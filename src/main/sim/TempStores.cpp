#include "main/sim/TempStores.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tidemew::sim {

std::string TempStores::path(const std::string& name) {
    if (dir_.empty()) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string templ = (base / "tidemew-sim-XXXXXX").string();
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data()) == nullptr) return {};
        dir_ = buf.data();
    }
    return dir_ + "/" + name;
}

TempStores::~TempStores() {
    if (dir_.empty()) return;
    // The folder is ours alone (mkdtemp), so everything in it came from this run.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace tidemew::sim
