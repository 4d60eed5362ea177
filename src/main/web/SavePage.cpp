// Moving a save in the browser page: the calls web/tidemew-save.js makes. The page's stores live
// under /data; a save to import is checked when it is picked, and applied at the next start,
// before the game opens its stores, so no game runs on them while they are replaced.
#include <emscripten.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "engine/Engine.h"
#include "host/ImportJournal.h"
#include "transfer/GameKeyRules.h"
#include "transfer/SaveExporter.h"
#include "transfer/SaveFile.h"
#include "transfer/SaveImporter.h"
#include "transfer/TransferTexts.h"
#include "util/JsonText.h"

namespace {

constexpr const char* kStorePath = "/data/store.sqlite3";
constexpr const char* kHostStorePath = "/data/host.sqlite3";
// Where the page puts a picked file to be checked, and a confirmed one to be applied.
constexpr const char* kPicked = "/tmp/tidemew-import.json";
constexpr const char* kPending = "/data/import-pending.json";

const tidemew::transfer::TransferPaths kPaths{kStorePath, kHostStorePath};

int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::string fileNameNow() {
    std::tm local{};
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &local);
    return tidemew::save::SaveFile::fileName(local);
}

// The page tells the language it speaks (1 English, 0 Chinese), so that the game's reasons follow
// the page's own words before them.
std::string languageOf(int english) {
    return english != 0 ? "en" : "ja";
}

const char* kept(std::string text) {
    static std::string out;
    out = std::move(text);
    return out.c_str();
}

}  // namespace

extern "C" {

// {"ok":true,"name":FILE NAME,"text":SAVE,"warning":...} or {"ok":false,"error":...}. What the
// game has set so far is committed first, so the file holds the save as the player sees it.
EMSCRIPTEN_KEEPALIVE const char* tidemew_web_export_save(int english) {
    const tidemew::transfer::MessageLanguage speaking(languageOf(english));
    if (eng::Engine::current() != nullptr) eng::store().flush();
    const auto t = tidemew::transfer::SaveExporter::text(kPaths, now());
    if (!t.ok) return kept("{\"ok\":false,\"error\":" + tidemew::util::jsonString(t.error) + "}");
    return kept("{\"ok\":true,\"name\":" + tidemew::util::jsonString(fileNameNow()) +
                ",\"text\":" + tidemew::util::jsonString(t.text) +
                ",\"warning\":" + tidemew::util::jsonString(t.warning) + "}");
}

// "" when the picked file is a save that would be imported, else why not (one line).
EMSCRIPTEN_KEEPALIVE const char* tidemew_web_check_save(int english) {
    const tidemew::transfer::MessageLanguage speaking(languageOf(english));
    std::string text, error;
    if (!tidemew::transfer::SaveImporter::readFile(kPicked, text, error)) return kept(error);
    const auto r = tidemew::save::SaveFile::read(text, tidemew::transfer::gameKeyRules());
    return kept(r.ok ? "" : r.error);
}

// Applies a confirmed save before the game starts: {"ok":true,"lines":[...]} or
// {"ok":false,"error":...}; "" when there is none. The file is removed either way.
EMSCRIPTEN_KEEPALIVE const char* tidemew_web_apply_import(int english) {
    const tidemew::transfer::MessageLanguage speaking(languageOf(english));
    // An import the closing of the page cut off is finished (or cleared) first.
    tidemew::host::settleInterruptedImport(kStorePath, kHostStorePath);
    if (::access(kPending, F_OK) != 0) return kept("");
    const auto r = tidemew::transfer::SaveImporter::run(kPaths, kPending, now());
    ::unlink(kPending);
    if (!r.ok) return kept("{\"ok\":false,\"error\":" + tidemew::util::jsonString(r.error) + "}");
    std::string lines;
    for (const std::string& line : r.lines)
        lines += (lines.empty() ? "" : ",") + tidemew::util::jsonString(line);
    return kept("{\"ok\":true,\"lines\":[" + lines + "]}");
}

}  // extern "C"
