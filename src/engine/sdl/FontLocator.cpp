/*
 * Decides whether a string names a font file, by extension first and then by stat, so a plain
 * family name such as "Sans" never touches the disk.
 */
#include "engine/sdl/FontLocator.h"

#include <sys/stat.h>

namespace eng::sdl {

namespace {

bool isFile(const std::string& p) {
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool hasFontExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    // Setting bit 0x20 lowercases ASCII letters, so "TTF" matches too.
    for (char& c : ext) c = static_cast<char>(c | 0x20);
    return ext == "ttf" || ext == "ttc" || ext == "otf" || ext == "otc";
}

}  // namespace

bool isFontFile(const std::string& path) {
    return hasFontExtension(path) && isFile(path);
}

}  // namespace eng::sdl
