// The choice of the episode a story visit plays, and the script text helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CsvTable.h"
#include "data/Embedded.h"
#include "story/EpisodeRules.h"

namespace tidemew::story {
namespace {

// The allFishes value that counts as a full fish book; the case with 99 below still counts as
// short.
constexpr int kAllFishes = 100;

// A small script: two numbered episodes, the ending, the repeat episode and a bad ending.
const char* const kScript =
    "mode,hart,mission,description_ja\n"
    "script,0,-,a0\n"
    "mission,0,-,none\n"
    "script,1,-,a1\n"
    "donthave,1,-,d1\n"
    "script,1,-,b1\n"
    "mission,1,0x10,-\n"
    "present,1,-,p1\n"
    "no,1,-,n1\n"
    "getitem,1,canx1,-\n"
    "script,12,-,a12\n"
    "mission,12,none,-\n"
    "script,ed,-,e\n"
    "mission,ed,ed,-\n"
    "baded,ed,-,bad\n"
    "script,9999,-,r\n"
    "mission,9999,all,-\n"
    "getitem,9999,canx1,-";

// Reduces rows to one text each so that a selection can be compared as a plain list, order
// included. The pointers lead into the parsed table, which has to outlive the rows.
std::vector<std::string> texts(const std::vector<const CsvRow*>& rows) {
    std::vector<std::string> out;
    for (const CsvRow* row : rows) out.push_back(cell(*row, "description_ja"));
    return out;
}

// Both conditions need character 1, heart level 12 or more and a story not yet cleared. The fish
// book then decides: 100 gives the ending, anything less the repeat. At level 11, or once cleared,
// neither holds.
TEST(EpisodeRules, TheConditionsOfCharacterOnesEndingAndRepeat) {
    struct Case {
        EpisodeKey key;
        bool ending;
        bool repeat;
    };
    const Case cases[] = {
        {{1, 12, 0, kAllFishes}, true, false},
        {{1, 13, 0, kAllFishes}, true, false},
        {{1, 11, 0, kAllFishes}, false, false},
        {{1, 12, 0, 0}, false, true},
        {{1, 20, 0, 99}, false, true},
        {{1, 11, 0, 0}, false, false},
        {{1, 12, 1, kAllFishes}, false, false},  // cleared: the repeat comes from the clear
        {{1, 12, 1, 0}, false, false},
        {{2, 12, 0, kAllFishes}, false, false},  // only character 1 waits for every fish
        {{3, 12, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "chara " << c.key.chara << " level " << c.key.heartLevel << " cleared "
                     << c.key.cleared << " fish " << c.key.allFishes);
        EXPECT_EQ(endingCondition(c.key), c.ending);
        EXPECT_EQ(repeatCondition(c.key), c.repeat);
    }
}

// Numbered rows are matched by the hart column, and the ending (ed) or repeat (9999) rows are
// added after them. Where both levels have a mission row, the added one wins: for character 1 at
// level 12 with no fish, the level's own mission is none, yet the result is all.
TEST(EpisodeRules, RowsOfTheEpisodeByHeartLevelClearAndFishBook) {
    const CsvTable table = parseCsv(kScript);
    struct Case {
        EpisodeKey key;
        std::vector<std::string> script;
        std::string mission;
        bool reward;
    };
    // The first case expects "-" because the level 0 mission row has its "none" in the description
    // column. A level with no rows, such as 7, gives an empty script and no mission or reward. For
    // character 2 at level 5, cleared, the repeat rows stand alone.
    const Case cases[] = {
        {{1, 0, 0, 0}, {"a0"}, "-", false},
        {{1, 1, 0, 0}, {"a1", "b1"}, "0x10", true},
        {{1, 12, 0, 0}, {"a12", "r"}, "all", true},  // the repeat rows follow the level's own
        {{1, 12, 0, kAllFishes}, {"a12", "e"}, "ed", false},
        {{1, 12, 1, kAllFishes}, {"a12", "r"}, "all", true},
        {{2, 12, 0, kAllFishes}, {"a12"}, "none", false},
        {{2, 5, 1, 0}, {"r"}, "all", true},
        {{1, 7, 0, 0}, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "chara " << c.key.chara << " level " << c.key.heartLevel);
        const EpisodeRows rows = selectEpisode(table, c.key);
        EXPECT_EQ(texts(rows.script), c.script);
        // A missing mission row is compared as an empty text, which no mission cell in kScript
        // holds, so the two cannot be confused.
        EXPECT_EQ(rows.mission == nullptr ? "" : cell(*rows.mission, "mission"), c.mission);
        EXPECT_EQ(rows.getitem != nullptr, c.reward);
        // The baded row is marked ed, yet it is expected in every case, so these rows are
        // collected whatever the level.
        EXPECT_EQ(texts(rows.baded), std::vector<std::string>{"bad"});
    }
}

// In the script the donthave row sits between a1 and b1. It goes into its own list and does not
// end the level's run of script rows.
TEST(EpisodeRules, ReplyRowsKeepFileOrderWithinTheirKind) {
    const CsvTable table = parseCsv(kScript);
    const EpisodeRows rows = selectEpisode(table, {1, 1, 0, 0});
    EXPECT_EQ(texts(rows.donthave), std::vector<std::string>{"d1"});
    EXPECT_EQ(texts(rows.present), std::vector<std::string>{"p1"});
    EXPECT_EQ(texts(rows.no), std::vector<std::string>{"n1"});
}

// Runs the same selection on the embedded script, so an edit to that data which moves the last
// numbered episode away from level 11 shows up here. Level 12 turns from all to ed when the fish
// book is full, and a cleared story is back at all.
TEST(EpisodeRules, ShippedScriptsOfCharacterOneAtTheEndOfItsNumberedEpisodes) {
    const CsvTable table = parseCsv(std::string(data::embeddedFile("script_a_1.csv")));
    ASSERT_FALSE(table.empty());
    struct Case {
        EpisodeKey key;
        std::string mission;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, "none"}, {{1, 1, 0, 0}, "0x10"},         {{1, 11, 0, 0}, "16x5=17x3=40x1"},
        {{1, 12, 0, 0}, "all"}, {{1, 12, 0, kAllFishes}, "ed"}, {{1, 13, 1, kAllFishes}, "all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        const EpisodeRows rows = selectEpisode(table, c.key);
        // Fatal, because the next line dereferences the row.
        ASSERT_NE(rows.mission, nullptr);
        EXPECT_EQ(cell(*rows.mission, "mission"), c.mission);
        EXPECT_FALSE(rows.script.empty());
    }
}

// An uncleared story has something to play only at levels its script covers, so character 2 has
// rows at level 5 and none at 9. Clearing it brings in the repeat rows at any level, even -1.
// Character 1 needs no clear from level 12 on, which is why level 40 works.
TEST(EpisodeRules, HeartLevelsWithoutAnEpisodeHaveNoRowToPlay) {
    struct Case {
        const char* script;
        EpisodeKey key;
        bool rows;
    };
    const Case cases[] = {
        {"script_a_2.csv", {2, 5, 0, 0}, true},  {"script_a_2.csv", {2, 9, 0, 0}, false},
        {"script_a_2.csv", {2, 9, 1, 0}, true},  {"script_a_1.csv", {1, -1, 0, 0}, false},
        {"script_a_1.csv", {1, 0, 0, 0}, true},  {"script_b_5.csv", {5, 7, 0, 0}, false},
        {"script_b_5.csv", {5, -1, 1, 0}, true}, {"script_a_1.csv", {1, 40, 0, 0}, true},
    };
    for (const Case& c : cases) {
        const CsvTable table = parseCsv(std::string(data::embeddedFile(c.script)));
        ASSERT_FALSE(table.empty()) << c.script;
        EXPECT_EQ(hasRowToPlay(selectEpisode(table, c.key)), c.rows)
            << c.script << " at level " << c.key.heartLevel;
    }
}

// Characters 1 to 5 map to index chara - 1. Everything outside that range, negative numbers
// included, falls back to 0, so the result can index the tables without a further check.
TEST(EpisodeRules, ScriptTableOfEachCharacter) {
    const struct {
        int chara;
        size_t index;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {0, 0}, {6, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(scriptTableIndex(c.chara), c.index) << c.chara;
}

// The delimiters are a set of single characters, not one separator string: "=x" cuts 6x3=5x3 at
// either sign into 6, 3, 5, 3. Runs of delimiters and those at the ends add no empty piece, and an
// empty text gives an empty list.
TEST(EpisodeRules, SplitDropsEmptyPieces) {
    const struct {
        std::string text;
        std::string delimiters;
        std::vector<std::string> pieces;
    } cases[] = {
        {"1=2", "=", {"1", "2"}},      {"-", "=", {"-"}},
        {"==1===2=", "=", {"1", "2"}}, {"", "=", {}},
        {"canx3", "x", {"can", "3"}},  {"6x3=5x3", "=x", {"6", "3", "5", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitText(c.text, c.delimiters), c.pieces) << c.text;
}

TEST(EpisodeRules, LineBreaksAnywhereInATextAndReplacementThatContainsTheSearch) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"a<br>b", "a\nb"}, {"<br>a<br>", "\na\n"},     {"<br><br>", "\n\n"},
        {"一行", "一行"},   {"a<br>b<br>c", "a\nb\nc"},
    };
    for (const auto& c : cases) EXPECT_EQ(displayText(c.text), c.shown) << c.text;
    // Scanning goes on after each inserted replacement, so it never loops on its own output.
    EXPECT_EQ(replaceAll("aa", "a", "aa"), "aaaa");
    // An empty search text would match at every position without moving forward, so it has to
    // leave the text as it is.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace tidemew::story
