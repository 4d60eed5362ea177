/*
 * Saves a frame in two steps: the renderer encodes it into a temporary file that is read back into
 * memory and removed, then the bytes go to the requested path. Errors travel as text, with an
 * empty string for success.
 */
#include "main/sim/ScreenshotFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/sdl/SdlRenderer.h"
#include "util/WholeFile.h"

namespace tidemew::sim {

namespace {

std::string errnoText() {
    return std::strerror(errno);
}

std::string encodeToTemporary(eng::sdl::SdlRenderer& renderer, std::string& bytes) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string name = (dir / "tidemew-screenshot-XXXXXX").string();
    // mkstemp replaces the X's in place, so it needs a writable buffer ending in a null character.
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    int fd = mkstemp(templ.data());
    if (fd < 0) return "no temporary file: " + errnoText();
    ::close(fd);
    bool saved = renderer.saveScreenshot(templ.data());
    std::ifstream in(templ.data(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ::unlink(templ.data());
    if (!saved || bytes.empty()) return "the frame could not be encoded";
    return {};
}

}  // namespace

std::string writeScreenshot(eng::sdl::SdlRenderer& renderer, const std::string& file) {
    std::string bytes;
    std::string why = encodeToTemporary(renderer, bytes);
    // Returns before the target is opened, so a failed encoding does not truncate an existing
    // file.
    if (!why.empty()) return why;
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errnoText();
    if (const int error = util::writeAll(fd, bytes); error != 0) why = std::strerror(error);
    // Closing can report a late write error; an earlier error keeps precedence.
    if (::close(fd) != 0 && why.empty()) why = errnoText();
    return why;
}

}  // namespace tidemew::sim
