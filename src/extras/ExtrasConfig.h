#pragma once
#include <string>

#include "app/AppConfig.h"

#ifndef TIDEMEW_FAQ_URL_EN
#define TIDEMEW_FAQ_URL_EN "https://www.tidemew.example/en/faq"
#endif

namespace tidemew {

// The FAQ page in the player's language: the Japanese-language page for "ja", else the English.
inline std::string faqAddress(const std::string& languageCode) {
    return languageCode == "ja" ? config::kFaqUrl : TIDEMEW_FAQ_URL_EN;
}

}  // namespace tidemew
