/*
 * Turns a store notice into a dialog, putting the detail text into the message when the save was
 * moved aside.
 */
#include "app/StoreNotice.h"

#include "app/Commands.h"

namespace tidemew {

namespace {

constexpr const char* kTitle = "存档";
constexpr const char* kNotSavingText = "无法写入存档，现在的游戏进度不会被保存。";
constexpr const char* kMovedAsideText = "存档已损坏，已将其移至：\n%s\n游戏从新的存档开始。";

std::string movedAsideText(const std::string& where) {
    std::string text = kMovedAsideText;
    // The 2 is the length of "%s". The template must keep that marker: without it find returns
    // npos and replace throws std::out_of_range.
    return text.replace(text.find("%s"), 2, where);
}

}  // namespace

const char* const kAlreadyRunningText = "Tidemew已经在运行中。";

void showStoreNotice(eng::StoreNotice notice, const std::string& detail) {
    if (notice == eng::StoreNotice::MovedAside) {
        cmd::dialog(kTitle, movedAsideText(detail));
        return;
    }
    cmd::dialog(kTitle, kNotSavingText);
}

}  // namespace tidemew
