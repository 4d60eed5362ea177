#pragma once
#include <initializer_list>
#include <string>

#include "host/HostTexts.h"

// What the save transfer tells the player (its reasons for a refusal, its summaries), in the
// player's language. The transfer's programs set the language once for what they run
// (`MessageLanguage`), since the reasons are worded deep inside the checks; every such text is a
// pair given to `say` where it is said.
namespace tidemew::transfer {

using host::text::Text;

// Sets the language the transfer's texts are worded in on this thread ("en" is English, anything
// else Chinese) while it lives, and puts the one before back after. Without one the texts are
// English.
class MessageLanguage {
  public:
    explicit MessageLanguage(const std::string& code);
    ~MessageLanguage();
    MessageLanguage(const MessageLanguage&) = delete;
    MessageLanguage& operator=(const MessageLanguage&) = delete;

  private:
    std::string before_;
};

// The language the texts are worded in now: "en" or "ja".
const std::string& messageLanguage();

// The text in the current language, with "%1", "%2", ... replaced by `args` in their order
// (the two languages put them in different places).
std::string say(const Text& text, std::initializer_list<std::string> args = {});

// eng::notARegularFile in the transfer's language: "" for a regular file or none, else what the
// file at `path` is instead.
std::string notARegularFile(const std::string& path, bool followLinks = true);

// The language of a player's store file: its "languageStr" ("en", else "ja"); "" when the file
// cannot be read.
std::string storeLanguage(const std::string& storePath);

}  // namespace tidemew::transfer
