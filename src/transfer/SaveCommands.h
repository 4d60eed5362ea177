#pragma once
#include <ostream>
#include <string>

namespace tidemew::transfer {

// `tidemew --export-save FILE` and `tidemew --import-save FILE` on the stores of the given paths
// ("" = the defaults). What was done goes to `out`; a refusal is one line on `err`. They return
// the program's exit status: 0 done, 1 refused. They speak `language` ("en" or "ja") when it is
// given, else the language of the player's store, else, with no store to read, the system's.
// The language a command run without the game speaks ("en" or "ja"): `asked` (the --language
// option) when given, else the language of the player's store at `storePath` ("" = the default),
// else, with no store to read, the system's.
std::string commandLanguage(const std::string& asked, const std::string& storePath);

int exportSaveCommand(const std::string& storePath, const std::string& hostStorePath,
                      const std::string& target, const std::string& language, std::ostream& out,
                      std::ostream& err);
int importSaveCommand(const std::string& storePath, const std::string& hostStorePath,
                      const std::string& file, const std::string& language, std::ostream& out,
                      std::ostream& err);

}  // namespace tidemew::transfer
