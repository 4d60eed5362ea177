#pragma once
#include <initializer_list>
#include <string>

#include "engine/Store.h"

// What the host's stand-ins for the phone's services say to the player, in the game's language.
// Every such text lives here.
namespace tidemew::host::text {

// One text in both of the game's languages.
struct Text {
    const char* chinese;
    const char* english;
};

// The form for the language code ("en" is English; anything else is the default, Chinese).
inline const char* in(const std::string& languageCode, const Text& t) {
    return languageCode == "en" ? t.english : t.chinese;
}

// The form for the language code with "%1", "%2", ... replaced by `args` in their order (the two
// languages put them in different places).
std::string in(const std::string& languageCode, const Text& t,
               std::initializer_list<std::string> args);

// The offer wall: how many offers a day there are, what taking one says, what it says when none
// is left today, and what the check that credits them says.
constexpr Text kOfferTitle{"免费罐头", "Free Cans"};
constexpr Text kOfferTaken{
    "感谢试用合作应用！\n下次查看罐头时将获得%d个罐头。\n今天还可以再试用%d个应用。",
    "Thanks for trying a partner app!\nYou will get %d cans the next time your cans are "
    "checked.\nApps left to try today: %d."};
constexpr Text kOfferNoneLeft{
    "今天的合作应用都已经试用过了。\n明天会有新的应用，再来看看吧！",
    "You have tried all of today's partner apps.\nThere will be new ones tomorrow, so come back "
    "then!"};
constexpr Text kOffersCredited{"试用合作应用的奖励到了：\n获得了%d个罐头！",
                               "Your reward for trying partner apps is here:\nyou got %d cans!"};

// A saved wallpaper or icon: where the file went, under the game's own words.
constexpr Text kSavedTo{"已保存到：\n", "Saved to:\n"};

// An address (a web page, a mail) the desktop cannot open.
constexpr Text kOpenTitle{"无法打开", "Cannot Open"};
constexpr Text kNoBrowser{"这台电脑上没有能打开网页的程序。\n请在浏览器中打开：\n",
                          "No program on this computer can open web pages.\nPlease open this "
                          "in a browser:\n"};
constexpr Text kNoMailProgram{"这台电脑上没有能写邮件的程序。\n请用邮件程序写信给：\n",
                              "No program on this computer can write mail.\nPlease write with "
                              "your mail program to:\n"};

// What the host says of its own save (the cans) for a notice, under this title; a damaged
// record's text is followed by where it went.
constexpr Text kNoticeTitle{"罐头", "Cans"};
Text storeNotice(eng::StoreNotice notice);

// The notification at the end of a fishing run. The game asks for it and cancels it by its Chinese
// text, which names it whatever the language (a run started before a switch is still cancelled);
// the host shows it in the player's language when it comes due.
constexpr Text kFishingOver{"钓鱼结束了喵！", "Fishing's done, meow!"};
// What the player reads for a notification the game asked for with `text`.
std::string shownNotification(const std::string& languageCode, const std::string& text);

// What settling an import a kill interrupted did: the store, and for a rename that failed the
// file and the system's reason.
constexpr Text kImportNotFinished{"无法完成导入到%1的操作：%2：%3；下次启动时会再试一次",
                                  "cannot finish the import into %1: %2: %3; it is tried again "
                                  "at the next start"};
constexpr Text kImportFinished{"已完成之前中断的导入到%1的操作",
                               "finished the import into %1 that was interrupted"};
constexpr Text kImportCleared{"已清除中断的导入在%1旁边留下的文件（存档保持原样）",
                              "cleared what an interrupted import left beside %1 (the save is as "
                              "it was)"};

}  // namespace tidemew::host::text
