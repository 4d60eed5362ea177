/*
 * Picks the rows of a script table that belong to one episode and sorts them by mode.
 * selectEpisode() walks the table once, asks rowInEpisode() about each row of a known mode and has
 * appendRow() file a pointer to it. The pointers lead into the table, so it must stay alive and
 * unchanged while they are used.
 */
#include "story/EpisodeRules.h"

namespace tidemew::story {

namespace {
constexpr int kFirstChara = 1;
constexpr int kLastNumberedEpisode = 11;  // character 1's episodes 0-11
constexpr int kAllFishes = 100;
const char* const kEnding = "ed";
const char* const kRepeat = "9999";

void appendRow(EpisodeRows& rows, const std::string& mode, const CsvRow* row) {
    if (mode == "script") rows.script.push_back(row);
    if (mode == "present") rows.present.push_back(row);
    if (mode == "no") rows.no.push_back(row);
    if (mode == "donthave") rows.donthave.push_back(row);
    if (mode == "mission") rows.mission = row;
    if (mode == "getitem") rows.getitem = row;
}

// Must name the same modes as appendRow(), or rows of a mode missing here are dropped silently.
bool isEpisodeMode(const std::string& mode) {
    return mode == "script" || mode == "present" || mode == "no" || mode == "donthave" ||
           mode == "mission" || mode == "getitem";
}
}  // namespace

// Differs from repeatCondition() only in the fish test, so the two never hold together. At heart
// level 12, uncleared, allFishes 100 gives the ending and 40 the repeat; at level 11 neither
// applies.
bool endingCondition(const EpisodeKey& key) {
    return key.allFishes == kAllFishes && key.chara == kFirstChara && key.cleared != 1 &&
           key.heartLevel > kLastNumberedEpisode;
}

bool repeatCondition(const EpisodeKey& key) {
    return key.allFishes != kAllFishes && key.chara == kFirstChara && key.cleared != 1 &&
           key.heartLevel > kLastNumberedEpisode;
}

bool rowInEpisode(const std::string& hart, const EpisodeKey& key) {
    // "ed" is kept out of the number comparison so that it cannot pass for a heart level.
    if (hart != kEnding && leadingInt(hart) == key.heartLevel) return true;
    // This holds for any character and adds to the rows matched by number, so one episode can
    // contain both.
    if (key.cleared == 1 && hart == kRepeat) return true;
    if (endingCondition(key) && hart == kEnding) return true;
    return repeatCondition(key) && hart == kRepeat;
}

EpisodeRows selectEpisode(const CsvTable& script, const EpisodeKey& key) {
    EpisodeRows rows;
    for (const CsvRow& row : script.rows) {
        const std::string mode = cell(row, "mode");
        // Collected before the filter, which would skip this mode.
        if (mode == "baded") rows.baded.push_back(&row);
        if (!isEpisodeMode(mode) || !rowInEpisode(cell(row, "hart"), key)) continue;
        appendRow(rows, mode, &row);
    }
    return rows;
}

bool hasRowToPlay(const EpisodeRows& rows) {
    return !rows.script.empty() || rows.mission != nullptr;
}

size_t scriptTableIndex(int chara) {
    // Also keeps a value below 1 from wrapping to a huge index. Character 5 gives 4.
    if (chara < 2 || chara > 5) return 0;
    return static_cast<size_t>(chara - 1);
}

std::vector<std::string> splitText(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char ch : text) {
        // The delimiters form a set of single characters, not one separator string.
        if (delimiters.find(ch) == std::string::npos) {
            piece += ch;
            continue;
        }
        if (!piece.empty()) pieces.push_back(piece);
        piece.clear();
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement) {
    // An empty search would match at every position and the loop would never end.
    if (search.empty()) return text;
    std::string out = text;
    size_t at = out.find(search);
    while (at != std::string::npos) {
        out.replace(at, search.size(), replacement);
        // Going on behind the inserted text lets "a" become "aa" without matching its own output.
        at = out.find(search, at + replacement.size());
    }
    return out;
}

std::string displayText(const std::string& description) {
    return replaceAll(description, "<br>", "\n");
}

std::string cell(const CsvRow& row, const std::string& column) {
    // A missing column and an empty cell look the same to the caller.
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace tidemew::story
