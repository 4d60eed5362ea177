#pragma once

// Addresses carried by host commands. They are settings of the build (see CMakeLists.txt); the
// fallbacks only keep a stray translation unit compiling.
#ifndef TIDEMEW_SUPPORT_MAIL
#define TIDEMEW_SUPPORT_MAIL "support@tidemew.example"
#endif
#ifndef TIDEMEW_IPHONE_STORE_URL
#define TIDEMEW_IPHONE_STORE_URL "https://apps.tidemew.example/iphone"
#endif
#ifndef TIDEMEW_IPHONE_SHORT_URL
#define TIDEMEW_IPHONE_SHORT_URL "https://s.tidemew.example/i"
#endif
#ifndef TIDEMEW_ANDROID_SHORT_URL
#define TIDEMEW_ANDROID_SHORT_URL "https://s.tidemew.example/a"
#endif
#ifndef TIDEMEW_FAQ_URL
#define TIDEMEW_FAQ_URL "https://www.tidemew.example/faq"
#endif
#ifndef TIDEMEW_SHOP_URL
#define TIDEMEW_SHOP_URL "https://www.tidemew.example/shop"
#endif
#ifndef TIDEMEW_MAIL_SUBJECT
#define TIDEMEW_MAIL_SUBJECT "Tidemew"
#endif

namespace tidemew::config {

constexpr const char* kSupportMail = TIDEMEW_SUPPORT_MAIL;
constexpr const char* kIphoneStoreUrl = TIDEMEW_IPHONE_STORE_URL;
constexpr const char* kIphoneShortUrl = TIDEMEW_IPHONE_SHORT_URL;
constexpr const char* kAndroidShortUrl = TIDEMEW_ANDROID_SHORT_URL;
constexpr const char* kFaqUrl = TIDEMEW_FAQ_URL;
constexpr const char* kShopUrl = TIDEMEW_SHOP_URL;
constexpr const char* kMailSubject = TIDEMEW_MAIL_SUBJECT;

}  // namespace tidemew::config
