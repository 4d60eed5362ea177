/*
 * Turns a notice about the save file into a message box in the player's language. showStoreNotice
 * reads the language code once and uses it for both title and body, so the two always match. A
 * damaged save takes its own path, because its text includes the new location; the other notices
 * take a fixed pair of texts from noticeText.
 */
#include "app/StoreNotice.h"

#include "core/Commands.h"
#include "save/SaveKeys.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {

constexpr const char* kTitle = "存档";
constexpr const char* kTitleEnglish = "Save";
constexpr const char* kMovedAsideText = "存档已损坏，已将其移至：\n%s\n游戏从新的存档开始。";
constexpr const char* kMovedAsideTextEnglish =
    "The save was damaged and has been moved to:\n%s\nThe game starts again with a new save.";

struct Text {
    const char* chinese;
    const char* english;
};

// What the player reads for each notice but the damaged file's.
Text noticeText(eng::StoreNotice notice) {
    switch (notice) {
        case eng::StoreNotice::ReadOnly:
            return {"存档是只读的，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。",
                    "The save is read-only, so your progress is not being saved for now.\nThe "
                    "game will keep trying."};
        case eng::StoreNotice::DiskFull:
            return {"磁盘已满，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。",
                    "The disk is full, so your progress is not being saved for now.\nThe game "
                    "will keep trying."};
        case eng::StoreNotice::InUse:
            return {"存档正被其他程序使用，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。",
                    "Another program is using the save, so your progress is not being saved "
                    "for now.\nThe game will keep trying."};
        case eng::StoreNotice::Unreadable:
            return {"无法读取存档，存档保持原样，这次的游戏进度不会被保存。",
                    "The save could not be read. It has been left as it was, and this time "
                    "your progress will not be saved."};
        case eng::StoreNotice::SavingAgain:
            return {"存档又可以写入了，游戏进度已经保存。",
                    "The save can be written again, and your progress has been saved."};
        // These two leave the switch for the general text below. showStoreNotice handles
        // MovedAside before it calls this function, so in practice the text serves NotSaving.
        case eng::StoreNotice::NotSaving:
        case eng::StoreNotice::MovedAside:
            break;
    }
    return {"无法写入存档，现在的游戏进度暂时不会被保存。\n游戏会继续尝试保存。",
            "The save cannot be written, so your progress is not being saved for now.\nThe "
            "game will keep trying."};
}

std::string movedAsideText(const std::string& where, const std::string& code) {
    std::string text = ui::localText(code, kMovedAsideText, kMovedAsideTextEnglish);
    // The two characters of the placeholder are swapped for the path without any printf
    // formatting, so a percent sign in the path stays as it is. Both language versions must keep
    // the placeholder: without it find returns npos and replace throws std::out_of_range.
    return text.replace(text.find("%s"), 2, where);
}

}  // namespace

const char* const kAlreadyRunningText = "Tidemew已经在运行中。";
// No save could be opened to tell the player's language: both are said.
const std::string kCannotUseSaveText = "无法使用这个存档：\nThis save cannot be used:\n";

void showStoreNotice(eng::StoreNotice notice, const std::string& detail) {
    const std::string code = save::languageCode();
    const char* title = ui::localText(code, kTitle, kTitleEnglish);
    // The only notice that uses detail; for the others it is ignored.
    if (notice == eng::StoreNotice::MovedAside) {
        cmd::dialog(title, movedAsideText(detail, code));
        return;
    }
    const Text text = noticeText(notice);
    cmd::dialog(title, ui::localText(code, text.chinese, text.english));
}

}  // namespace tidemew
