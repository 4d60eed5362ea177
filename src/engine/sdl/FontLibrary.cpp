#include "engine/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// fontconfig 2.14 loses a few bytes while parsing its configuration; nothing of ours is involved.
// This file is linked whenever fonts are used, so the leak checker learns of it exactly then.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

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
    for (char& c : ext) c = static_cast<char>(c | 0x20);
    return ext == "ttf" || ext == "ttc" || ext == "otf" || ext == "otc";
}

bool coversCjk(FcPattern* match) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch) return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) !=
               FcLangDifferentLang &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

FcPattern* cjkPattern(const std::string& family) {
    FcPattern* pat = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pat, FC_LANG, langs);
    FcLangSetDestroy(langs);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    return pat;
}

}  // namespace

bool matchCjkFace(const std::string& family, FontFace& out) {
    if (!FcInit()) return false;
    FcPattern* pat = cjkPattern(family);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && coversCjk(match);
    if (ok) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
        ok = isFile(out.file) && hasFontExtension(out.file);
    }
    FcPatternDestroy(match);
    return ok;
}

const char* FontLibrary::fallbackFile() {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
}

FontLibrary::~FontLibrary() {
    clear();
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::clear() {
    for (auto& entry : open_) TTF_CloseFont(entry.second);
    open_.clear();
}

// A font file given directly is used as it is; otherwise the family, then any face, must
// cover Chinese and Japanese; WenQuanYi Micro Hei is the last resort.
FontFace FontLibrary::faceFor(const std::string& family) {
    auto it = faces_.find(family);
    if (it != faces_.end()) return it->second;
    FontFace face;
    if (hasFontExtension(family) && isFile(family)) {
        face.file = family;
    } else if (!matchCjkFace(family, face) && !matchCjkFace("", face)) {
        face = FontFace{fallbackFile(), 0};
    }
    faces_[family] = face;
    return face;
}

TTF_Font* FontLibrary::font(const std::string& family, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    FontFace face = faceFor(family);
    auto key = std::make_pair(face, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (f == nullptr && face.file != fallbackFile())
        f = TTF_OpenFontIndex(fallbackFile(), pixelSize, 0);
    if (f == nullptr) {
        std::fprintf(stderr, "log: no usable font for \"%s\": %s\n", family.c_str(),
                     TTF_GetError());
        return nullptr;
    }
    open_[key] = f;
    return f;
}

}  // namespace eng::sdl
