/*
 * Asks fontconfig for scalable faces that cover both Chinese and Japanese. Both look-ups start
 * from the request built by cjkPattern: cjkFace takes the single best match and then checks its
 * languages, while coveringFace walks a sorted list until one face holds all the wanted
 * characters. A face is handed back as a file and an index, and counts as found only if isFontFile
 * accepts the file.
 */
#include "engine/desktop/FontconfigLocator.h"

#include <fontconfig/fontconfig.h>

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

// The language set belongs to the match and is not freed here. Comparing with FcLangDifferentLang
// lets a face pass that lists only another territory of the language, such as zh-tw for zh-cn.
bool coversCjk(FcPattern* match) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch) return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) !=
               FcLangDifferentLang &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// The caller owns the result and must destroy it. The substitutions follow the family, languages
// and scalable flag because they complete the request from what it already holds, as fontconfig
// expects before a match or sort.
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

bool FontconfigLocator::cjkFace(const std::string& family, FontFace& out) {
    if (!FcInit()) return false;
    FcPattern* pat = cjkPattern(family);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    int index = 0;
    // FcFontMatch returns the nearest face even when it lacks the family or the languages, so a
    // match alone proves nothing.
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && coversCjk(match);
    if (ok) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // `file` points into the match, so it is copied before the match is destroyed.
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
        ok = isFontFile(out.file);
    }
    FcPatternDestroy(match);
    return ok;
}

bool FontconfigLocator::coveringFace(const std::u32string& chars, FontFace& out) {
    if (!FcInit() || chars.empty()) return false;
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t cp : chars) FcCharSetAddChar(wanted, cp);
    FcPattern* pat = cjkPattern("");
    FcPatternAddCharSet(pat, FC_CHARSET, wanted);
    FcResult result = FcResultNoMatch;
    // Not trimmed: trimming would drop a face holding both A and B if earlier faces held A and B
    // separately, though it is the one wanted here.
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
        if (!FcCharSetIsSubset(wanted, has) || !isFontFile(path)) continue;
        out.file = path;
        out.index = 0;
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &out.index);
        found = true;
    }
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    FcCharSetDestroy(wanted);
    return found;
}

std::string FontconfigLocator::lastResortFile() const {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

std::unique_ptr<FontLocator> platformFontLocator() {
    return std::make_unique<FontconfigLocator>();
}

}  // namespace eng::sdl
