#include "app/StoreNotice.h"

#include "core/Commands.h"

namespace tidemew {

namespace {

constexpr const char* kTitle = "存档";
constexpr const char* kMovedAsideText = "存档已损坏，已将其移至：\n%s\n游戏从新的存档开始。";

// What the player reads for each notice but the damaged file's.
const char* noticeText(eng::StoreNotice notice) {
    switch (notice) {
        case eng::StoreNotice::ReadOnly:
            return "存档是只读的，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。";
        case eng::StoreNotice::DiskFull:
            return "磁盘已满，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。";
        case eng::StoreNotice::InUse:
            return "存档正被其他程序使用，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。";
        case eng::StoreNotice::Unreadable:
            return "无法读取存档，存档保持原样，这次的游戏进度不会被保存。";
        case eng::StoreNotice::SavingAgain:
            return "存档又可以写入了，游戏进度已经保存。";
        case eng::StoreNotice::NotSaving:
        case eng::StoreNotice::MovedAside:
            break;
    }
    return "无法写入存档，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。";
}

std::string movedAsideText(const std::string& where) {
    std::string text = kMovedAsideText;
    return text.replace(text.find("%s"), 2, where);
}

}  // namespace

const char* const kAlreadyRunningText = "Tidemew已经在运行中。";
const std::string kCannotUseSaveText = "无法使用这个存档：\n";

void showStoreNotice(eng::StoreNotice notice, const std::string& detail) {
    if (notice == eng::StoreNotice::MovedAside) {
        cmd::dialog(kTitle, movedAsideText(detail));
        return;
    }
    cmd::dialog(kTitle, noticeText(notice));
}

}  // namespace tidemew
