#include "main/install/PackFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tidemew::install {

namespace {

// The running program's own file, links resolved: argv[0] may be a bare name found on PATH.
std::string runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace

std::string packBeside(const std::string& program, const std::string& relative) {
    if (program.empty()) return "";
    fs::path folder = fs::path(program).parent_path() / relative;
    std::error_code ec;
    if (!fs::is_directory(folder / "iphone", ec)) return "";
    fs::path real = fs::canonical(folder, ec);
    return ec ? std::string() : real.string();
}

std::string defaultPack() {
    std::string installed = packBeside(runningProgram(), TIDEMEW_PACK_FROM_PROGRAM);
    return installed.empty() ? std::string(TIDEMEW_BUILT_PACK) : installed;
}

}  // namespace tidemew::install
