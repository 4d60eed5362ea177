#include "app/StoreNotice.h"

#include "app/Commands.h"
#include "save/SaveKeys.h"

namespace tidemew {

namespace {

constexpr const char* kTitle = "存档";
constexpr const char* kNotSavingText = "无法写入存档，现在的游戏进度不会被保存。";
constexpr const char* kMovedAsideText = "存档已损坏，已将其移至：\n%s\n游戏从新的存档开始。";

// What the store could still be read for: a store moved aside starts afresh, in Chinese.
bool english() {
    return save::languageCode() == "en";
}

std::string movedAsideText(const std::string& where) {
    std::string text = english()
                           ? "The save was damaged and has been moved to:\n%s\nThe game starts "
                             "with a new save."
                           : kMovedAsideText;
    return text.replace(text.find("%s"), 2, where);
}

}  // namespace

const char* const kAlreadyRunningText = "Tidemew已经在运行中。";

void showStoreNotice(eng::StoreNotice notice, const std::string& detail) {
    const char* title = english() ? "Save" : kTitle;
    if (notice == eng::StoreNotice::MovedAside) {
        cmd::dialog(title, movedAsideText(detail));
        return;
    }
    cmd::dialog(title, english()
                           ? "The game cannot be saved: progress from now on will not be kept."
                           : kNotSavingText);
}

}  // namespace tidemew
