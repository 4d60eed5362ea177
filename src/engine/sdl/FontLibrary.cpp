#include "engine/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdio>

#include "engine/sdl/PictureDecoder.h"

#if defined(__SANITIZE_ADDRESS__)
// Libraries that keep allocations for the life of the process on purpose, nothing of ours
// involved: fontconfig 2.14 loses a few bytes while parsing its configuration, and the D-Bus
// connection SDL's video subsystem opens for a window is never closed. This file is linked
// whenever the engine draws, so the leak checker learns of them exactly then.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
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

namespace {

// Bytes that follow a UTF-8 lead byte; -1 for a byte that cannot start a character.
int continuationCount(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return -1;
}

}  // namespace

std::u32string codePoints(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        const int extra = continuationCount(lead);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        char32_t cp = extra > 0 ? lead & (0x3F >> extra) : lead;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

bool matchCoveringFace(const std::u32string& chars, FontFace& out) {
    if (!FcInit() || chars.empty()) return false;
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t cp : chars) FcCharSetAddChar(wanted, cp);
    FcPattern* pat = cjkPattern("");
    FcPatternAddCharSet(pat, FC_CHARSET, wanted);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    FcPatternDestroy(pat);
    bool found = false;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && !found; ++i) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        std::string path = reinterpret_cast<const char*>(file);
        if (!FcCharSetIsSubset(wanted, has) || !isFile(path) || !hasFontExtension(path)) continue;
        out.file = path;
        out.index = 0;
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &out.index);
        found = true;
    }
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    FcCharSetDestroy(wanted);
    return found;
}

const char* FontLibrary::fallbackFile() {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

FontLibrary::FontLibrary()
    : fontconfigSetUp_([] {
          FontFace any;
          matchCjkFace("", any);
      }) {
    ttfReady_ = TTF_Init() == 0;
}

FontLibrary::~FontLibrary() {
    awaitFontconfig();
    clear();
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::clear() {
    for (auto& entry : open_) TTF_CloseFont(entry.second);
    open_.clear();
}

// A font file given directly is used as it is; otherwise the family, then any face, must
// cover Chinese and Japanese; WenQuanYi Micro Hei is the last resort.
void FontLibrary::awaitFontconfig() {
    if (fontconfigSetUp_.joinable()) fontconfigSetUp_.join();
}

FontFace FontLibrary::faceFor(const std::string& family) {
    auto it = faces_.find(family);
    if (it != faces_.end()) return it->second;
    awaitFontconfig();
    FontFace face;
    if (hasFontExtension(family) && isFile(family)) {
        face.file = family;
    } else if (!matchCjkFace(family, face) && !matchCjkFace("", face)) {
        face = FontFace{fallbackFile(), 0};
    }
    faces_[family] = face;
    return face;
}

TTF_Font* FontLibrary::fontFor(const std::string& family, int pixelSize, const std::string& text) {
    TTF_Font* primary = font(family, pixelSize);
    if (primary == nullptr) return nullptr;
    std::u32string lacking;
    for (char32_t cp : codePoints(text)) {
        if (cp == U'\n' || cp == U'\r') continue;
        if (!TTF_GlyphIsProvided32(primary, static_cast<Uint32>(cp)) &&
            lacking.find(cp) == std::u32string::npos)
            lacking.push_back(cp);
    }
    if (lacking.empty()) return primary;
    auto it = covering_.find(lacking);
    if (it == covering_.end()) {
        awaitFontconfig();
        FontFace face;
        // The covering face must have the whole text, not just what the primary lacked.
        std::u32string all;
        for (char32_t cp : codePoints(text))
            if (cp != U'\n' && cp != U'\r' && all.find(cp) == std::u32string::npos)
                all.push_back(cp);
        if (!matchCoveringFace(all, face)) face = faceFor(family);
        it = covering_.emplace(lacking, face).first;
    }
    TTF_Font* f = open(it->second, pixelSize);
    return f != nullptr ? f : primary;
}

TTF_Font* FontLibrary::font(const std::string& family, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    return open(faceFor(family), pixelSize);
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixelSize) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(face, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (f == nullptr && face.file != fallbackFile())
        f = TTF_OpenFontIndex(fallbackFile(), pixelSize, 0);
    if (f == nullptr) {
        std::fprintf(stderr, "log: no usable font in \"%s\": %s\n", face.file.c_str(),
                     TTF_GetError());
        return nullptr;
    }
    open_[key] = f;
    return f;
}

}  // namespace eng::sdl
