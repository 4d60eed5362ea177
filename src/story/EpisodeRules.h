#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "data/CsvTable.h"

// Which rows of a character's script make up the episode being played, and the small text
// helpers the script player uses on them.
namespace tidemew::story {

// What the choice of the episode depends on, as read when the story scene is built.
struct EpisodeKey {
    int chara = 1;       // 1-5
    int heartLevel = 0;  // "hartChara%dNum": the character's current episode
    int cleared = 0;     // "story%dClearNum"
    int allFishes = 0;   // "achievement_CompleteAllFishes" (100 once every fish was caught)
};

// Character 1 reaches its ending only once every fish has been caught.
bool endingCondition(const EpisodeKey& key);
// Until then, character 1 past its last numbered episode plays the repeat episode.
bool repeatCondition(const EpisodeKey& key);
// Whether a row of the given `hart` column belongs to the episode (the baded rows are apart).
bool rowInEpisode(const std::string& hart, const EpisodeKey& key);

// The rows of one episode, borrowed from the script table. The application owns the tables and
// must outlive every scene that borrows from them.
struct EpisodeRows {
    std::vector<const CsvRow*> script;
    std::vector<const CsvRow*> present;
    std::vector<const CsvRow*> no;
    std::vector<const CsvRow*> donthave;
    std::vector<const CsvRow*> baded;  // every baded row of the script, whatever its episode
    const CsvRow* mission = nullptr;   // the last mission row of the episode
    const CsvRow* getitem = nullptr;   // the last getitem row of the episode, or none
};
EpisodeRows selectEpisode(const CsvTable& script, const EpisodeKey& key);
// Whether the episode has anything to show: a script row or its mission. A heart level without an
// episode (past the last one while the story is not cleared, or negative) has neither.
bool hasRowToPlay(const EpisodeRows& rows);

// The entry of the application's script tables that holds character `chara` (1 for any value
// outside 2-5).
size_t scriptTableIndex(int chara);

// Splits at every delimiter character, dropping empty pieces ("1=2" -> "1", "2").
std::vector<std::string> splitText(const std::string& text, const std::string& delimiters);
// Replaces every occurrence, scanning on after each inserted replacement.
std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement);
// A row's text as shown: "<br>" becomes a line break.
std::string displayText(const std::string& description);

// A cell of a row; "" when the row lacks the column.
std::string cell(const CsvRow& row, const std::string& column);

}  // namespace tidemew::story
