#include "engine/web/Page.h"

#include <emscripten.h>

#include "util/JsonText.h"

// Each call hands its texts to window.tidemewPage as JavaScript strings; the page is loaded
// before the game starts, so it is always there. The bodies are JavaScript, which the C++
// formatter would break apart.
// clang-format off
EM_JS(void, page_dialog, (int id, const char* title, const char* text, const char* buttons), {
    window.tidemewPage.dialog(id, UTF8ToString(title), UTF8ToString(text), JSON.parse(UTF8ToString(buttons)));
});
EM_JS(void, page_open, (const char* address), {
    window.tidemewPage.openAddress(UTF8ToString(address));
});
EM_JS(void, page_download, (const char* path, const char* name), {
    window.tidemewPage.offerDownload(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(void, page_notify, (const char* text), {
    window.tidemewPage.notify(UTF8ToString(text));
});
EM_JS(void, page_sync, (int always), {
    window.tidemewPage.syncStorage(always !== 0);
});
EM_JS(int, page_sound_ready, (const char* path), {
    const page = typeof window !== "undefined" ? window.tidemewPage : undefined;
    return !page || !page.soundReady || page.soundReady(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, page_leave, (), {
    window.tidemewPage.leaveGame();
});
// clang-format on

namespace eng::web {

namespace {

// The buttons as a JSON array of strings.
std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i > 0 ? "," : "") + tidemew::util::jsonString(items[i]);
    return out + "]";
}

}  // namespace

void showDialog(int id, const std::string& title, const std::string& text,
                const std::vector<std::string>& buttons) {
    page_dialog(id, title.c_str(), text.c_str(), jsonArray(buttons).c_str());
}

void openAddress(const std::string& address) {
    page_open(address.c_str());
}

void offerDownload(const std::string& path, const std::string& name) {
    page_download(path.c_str(), name.c_str());
}

void notify(const std::string& text) {
    page_notify(text.c_str());
}

void syncStorageIfChanged() {
    page_sync(0);
}

void syncStorageNow() {
    page_sync(1);
}

bool soundReady(const std::string& path) {
    return page_sound_ready(path.c_str()) != 0;
}

void leaveGame() {
    page_leave();
}

}  // namespace eng::web
