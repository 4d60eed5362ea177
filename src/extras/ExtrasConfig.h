#pragma once
#include <string>

#include "core/AppConfig.h"

#ifndef TIDEMEW_FAQ_URL_EN
#define TIDEMEW_FAQ_URL_EN "https://www.tidemew.example/en/faq"
#endif

namespace tidemew {

// The FAQ page in the player's language: the English page for "en", else the Japanese-language one.
inline std::string faqAddress(const std::string& languageCode) {
    return languageCode == "en" ? TIDEMEW_FAQ_URL_EN : config::kFaqUrl;
}

}  // namespace tidemew
