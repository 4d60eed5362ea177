#pragma once

// What the host's stand-ins for the phone's services say to the player, in the game's language.
// Every such text lives here.
namespace tidemew::host::text {

// The offer wall: how many offers a day there are, what taking one says, what it says when none
// is left today, and what the check that credits them says.
constexpr const char* kOfferTitle = "免费罐头";
constexpr const char* kOfferTaken =
    "感谢试用合作应用！\n下次查看罐头时将获得%d个罐头。\n今天还可以再试用%d个应用。";
constexpr const char* kOfferNoneLeft =
    "今天的合作应用都已经试用过了。\n明天会有新的应用，再来看看吧！";
constexpr const char* kOffersCredited = "试用合作应用的奖励到了：\n获得了%d个罐头！";

// A saved wallpaper or icon: where the file went, under the game's own words.
constexpr const char* kSavedTo = "已保存到：\n";

// An address (a web page, a mail) the desktop cannot open.
constexpr const char* kOpenTitle = "无法打开";
constexpr const char* kNoBrowser = "这台电脑上没有能打开网页的程序。\n请在浏览器中打开：\n";
constexpr const char* kNoMailProgram = "这台电脑上没有能写邮件的程序。\n请用邮件程序写信给：\n";

}  // namespace tidemew::host::text
