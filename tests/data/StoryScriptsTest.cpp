// The ten story scripts are game content; the story scene trusts their shape completely (every
// episode has its one mission row, every field is present, the keys name pictures and sounds that
// exist). These tests read each shipped script with the game's own CSV parser and check that shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/CsvTable.h"
#include "data/Embedded.h"

namespace tidemew {
namespace {

// The sixteen column names in file order, compared byte for byte with the first line of each
// script.
const char* const kHeader =
    "mode,hart,cat,cat_face,name,bg,chara,animation,animation_time,position,mission,"
    "description_ja,description_en,se,effect,bgm";

// What one episode must hold. hart is the episode's key and stays text because "ed" is used as
// well as numbers. mission is the whole mission field, with its parts joined by '='.
struct EpisodeExpectation {
    std::string hart;
    std::string mission;
    std::string reward;  // "" when the episode has no getitem row
};

// Missions and rewards per character; the same in both sets.
const std::map<int, std::vector<EpisodeExpectation>>& expectedEpisodes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::map<int, std::vector<EpisodeExpectation>> table = {
        {1,
         {{"0", "none", ""},
          {"1", "0x10", ""},
          {"2", "0x10=2x5=3x3", ""},
          {"3", "6x3=5x3=4x3", "36x1"},
          {"4", "8x3=9x2=11x1", "canx3"},
          {"5", "37x1", "canx1"},
          {"6", "38x1", "canx1"},
          {"7", "16x3", "canx1"},
          {"8", "39x1", "canx1"},
          {"9", "none", ""},
          {"10", "41x1", "canx1"},
          {"11", "16x5=17x3=40x1", "canx3"},
          {"ed", "ed", ""},
          {"9999", "all", "canx1"}}},
        {2,
         {{"0", "none", ""},
          {"1", "2x10", "37x3"},
          {"2", "2x10=8x3=7x3", "37x3"},
          {"3", "20x2=21x2=10x2", "37x3"},
          {"4", "21x4=10x3=28x2", "canx1"},
          {"5", "ed", ""},
          {"9999", "all", "canx1"}}},
        {3,
         {{"0", "none", ""},
          {"1", "none", ""},
          {"2", "0x10", ""},
          {"3", "0x10=9x2=10x2", ""},
          {"4", "36x1", ""},
          {"5", "9x4=21x3=28x2", "40x1"},
          {"6", "ed", ""},
          {"9999", "all", "canx1"}}},
        {4,
         {{"0", "2x10", ""},
          {"1", "2x10=0x5=4x3", ""},
          {"2", "5x4=7x3=20x2", ""},
          {"3", "15x9=22x3=29x1", "39x1"},
          {"4", "ed", ""},
          {"9999", "all", "canx1"}}},
        {5,
         {{"0", "none", ""},
          {"1", "12x10", ""},
          {"2", "3x3=4x3=8x3", "38x1"},
          {"3", "12x50", ""},
          {"4", "11x2=22x2=28x2", "41x1"},
          {"5", "12x100", ""},
          {"6", "ed", ""},
          {"9999", "all", "canx1"}}},
    };
    return table;
}

// The episode whose mission is the ending question.
std::string endingEpisode(int chara) {
    // The ending is not always keyed "ed": character 1 has "ed", but for character 2 it is episode
    // "5". The mission is therefore what identifies it. at() throws for a character outside 1 to
    // 5.
    for (const EpisodeExpectation& want : expectedEpisodes().at(chara)) {
        if (want.mission == "ed") return want.hart;
    }
    return "";
}

// One script to test, and the parameter of the suite below. rows counts the data rows without the
// header.
struct ScriptCase {
    char set;  // 'a' or 'b'
    int chara;
    size_t rows;
};

// Set 'a' and character 3 give script_a_3.csv. rows plays no part, so callers that only need the
// name may pass 0.
std::string fileName(const ScriptCase& c) {
    return std::string("script_") + c.set + "_" + std::to_string(c.chara) + ".csv";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase. Failure messages then show the file name instead of the bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << fileName(c);
}

// Binary mode keeps any '\r' on platforms that translate line ends, which the line format test
// depends on. A file that cannot be opened gives an empty string, not an error, so callers have to
// check for that.
std::string readSource(const std::string& name) {
    std::ifstream in(std::string(TIDEMEW_SOURCE_DIR) + "/src/data/scripts/" + name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) pieces.push_back(piece);
    // getline does not report an empty piece after the last separator, so it is added here: "a,b,"
    // gives "a", "b" and "". Without it a row with an empty last field would seem to have one
    // field fewer. Empty text gives no pieces at all.
    if (!text.empty() && text.back() == separator) pieces.push_back("");
    return pieces;
}

// Accepts unsigned decimal digits only. The empty check is needed because all_of is true for an
// empty range.
bool isNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) {
        ++n;
    }
    return n;
}

// Loads the script named by the parameter afresh for each test, both as raw text and as a parsed
// table. The format tests need the text, since parsing hides line ends, and the content tests use
// the table.
class StoryScriptTest : public ::testing::TestWithParam<ScriptCase> {
  protected:
    void SetUp() override {
        text_ = readSource(fileName(GetParam()));
        // A fatal failure in SetUp keeps the test body from running, so the tests may call
        // text_.back() without checking for empty text.
        ASSERT_FALSE(text_.empty()) << fileName(GetParam()) << " could not be read";
        table_ = parseCsv(text_);
    }

    // Returns copies of the episode's rows in file order, which the check that script rows precede
    // the mission depends on. An unknown key gives an empty list.
    std::vector<CsvRow> episodeRows(const std::string& hart) const {
        std::vector<CsvRow> rows;
        for (const CsvRow& row : table_.rows) {
            if (row.at("hart") == hart) rows.push_back(row);
        }
        return rows;
    }

    // The source file's bytes, unchanged.
    std::string text_;
    // The same bytes read by the game's parser; its size does not count the header.
    CsvTable table_;
};

TEST_P(StoryScriptTest, TextKeepsTheShippedLineFormat) {
    EXPECT_EQ(text_.find('\r'), std::string::npos) << "LF line ends only";
    EXPECT_NE(text_.back(), '\n') << "no line break after the last row";
    // Since there is no final line break, the split yields no empty last line that would fail the
    // field count below.
    std::vector<std::string> lines = split(text_, '\n');
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kHeader);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields = split(lines[i], ',');
        // The split knows nothing of quoting, so a comma inside a dialogue text would give 17
        // fields and fail. Unused fields hold "-" rather than nothing.
        EXPECT_EQ(fields.size(), 16u) << "line " << i + 1 << ": " << lines[i];
        for (const std::string& field : fields) {
            EXPECT_FALSE(field.empty()) << "line " << i + 1 << " has an empty field";
        }
    }
}

TEST_P(StoryScriptTest, HasTheRowCountOfItsSet) {
    EXPECT_EQ(table_.size(), GetParam().rows);
}

// Checks each row on its own against the values allowed per column, with "-" standing for an
// unused field. How the rows of an episode fit together is left to the tests below.
TEST_P(StoryScriptTest, EveryRowHoldsValidValuesInAllColumns) {
    static const std::set<std::string> modes = {"script",  "mission", "getitem", "donthave",
                                                "present", "no",      "baded"};
    static const std::set<std::string> plates = {"-", "cat", "bad", "none", "ningyo", "2", "5"};
    static const std::set<std::string> faces = {"1", "2", "3", "4", "5", "6"};
    for (size_t i = 0; i < table_.size(); ++i) {
        const CsvRow& row = table_[i];
        SCOPED_TRACE("row " + std::to_string(i));
        // Stops the test here, because at() below throws if a column is missing.
        ASSERT_EQ(row.size(), 16u);
        const std::string& mode = row.at("mode");
        EXPECT_TRUE(modes.count(mode)) << mode;
        // A face number goes with the cat only; without the cat both fields must be unused.
        if (row.at("cat") == "cat") {
            EXPECT_TRUE(faces.count(row.at("cat_face")));
        } else {
            EXPECT_EQ(row.at("cat"), "-");
            EXPECT_EQ(row.at("cat_face"), "-");
        }
        EXPECT_TRUE(plates.count(row.at("name"))) << row.at("name");
        EXPECT_TRUE(row.at("bg") == "black" || isNumber(row.at("bg"))) << row.at("bg");
        EXPECT_TRUE(row.at("chara") == "-" || isNumber(row.at("chara"))) << row.at("chara");
        // Both sides are booleans: an animation and its time are either both given or both unused.
        EXPECT_EQ(row.at("animation") == "-", row.at("animation_time") == "-");
        if (row.at("animation") != "-") {
            // The field is a list joined by '=' with at least two entries, so "1=2" passes and "1"
            // fails.
            EXPECT_GE(split(row.at("animation"), '=').size(), 2u);
            EXPECT_TRUE(isNumber(row.at("animation_time")));
        }
        EXPECT_EQ(row.at("position"), "-");
        // The English dialogue goes row by row with the Chinese, in plain ASCII text.
        const std::string& en = row.at("description_en");
        // A row has text in both languages or in neither.
        EXPECT_EQ(en == "-", row.at("description_ja") == "-") << row.at("description_ja");
        for (unsigned char ch : en) EXPECT_LT(ch, 0x80) << en;
        const std::string& se = row.at("se");
        // The length check is needed because strings compare character by character: "10" also
        // lies between "1" and "9".
        EXPECT_TRUE(se == "-" || (se.size() == 1 && se >= "1" && se <= "9")) << se;
        EXPECT_TRUE(row.at("effect") == "-" || row.at("effect") == "1");
        const std::string& bgm = row.at("bgm");
        EXPECT_TRUE(bgm == "-" || bgm == "none" || bgm == "top" || isNumber(bgm)) << bgm;
        const std::string& text = row.at("description_ja");
        // Mission and getitem rows carry their data in the mission column and no dialogue. For the
        // other modes it is the reverse: text is required and the mission column is unused.
        if (mode == "mission" || mode == "getitem") {
            EXPECT_EQ(text, "-");
        } else {
            EXPECT_NE(text, "-");
            EXPECT_LE(countOf(text, "<br>"), 2u) << "at most three lines: " << text;
            EXPECT_EQ(row.at("mission"), "-");
        }
    }
}

// Comparing sets catches a missing episode as well as an extra one. Repeated keys collapse, as an
// episode has many rows.
TEST_P(StoryScriptTest, HoldsExactlyTheEpisodesOfItsCharacter) {
    std::set<std::string> expected;
    for (const EpisodeExpectation& want : expectedEpisodes().at(GetParam().chara))
        expected.insert(want.hart);
    std::set<std::string> found;
    for (const CsvRow& row : table_.rows) found.insert(row.at("hart"));
    EXPECT_EQ(found, expected);
}

// One pass over the episode's rows collects its missions, its rewards, the number of rows per mode
// and whether dialogue follows the mission. The expectations are then checked against those
// results.
TEST_P(StoryScriptTest, EachEpisodeHasItsDialogueOneMissionAndItsReplies) {
    const std::string ending = endingEpisode(GetParam().chara);
    for (const EpisodeExpectation& want : expectedEpisodes().at(GetParam().chara)) {
        SCOPED_TRACE("episode " + want.hart);
        std::vector<CsvRow> rows = episodeRows(want.hart);
        std::vector<std::string> missions, rewards;
        std::map<std::string, size_t> kinds;
        bool missionSeen = false, dialogueAfterMission = false;
        for (const CsvRow& row : rows) {
            const std::string& mode = row.at("mode");
            ++kinds[mode];
            if (mode == "mission") missions.push_back(row.at("mission"));
            if (mode == "getitem") rewards.push_back(row.at("mission"));
            if (mode == "script" && missionSeen) dialogueAfterMission = true;
            if (mode == "mission") missionSeen = true;
        }
        // Comparing whole lists checks the count along with the value: a second mission row fails
        // even if it repeats the right text.
        EXPECT_EQ(missions, std::vector<std::string>{want.mission});
        EXPECT_EQ(rewards, want.reward.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{want.reward});
        EXPECT_GT(kinds["script"], 0u);
        EXPECT_FALSE(dialogueAfterMission) << "script rows come before the mission row";
        std::set<std::string> allowed, needed;
        // The kinds of reply depend on the mission. The ending is answered by present or baded
        // rows, a "none" mission has no replies, and the others, "all" included, need donthave,
        // present and no. getitem is allowed but not listed as needed, since the reward check
        // above already decides whether it must be there.
        if (want.hart == ending) {
            allowed = {"script", "mission", "present", "baded"};
            needed = {"present", "baded"};
        } else if (want.mission == "none") {
            allowed = {"script", "mission"};
        } else {
            allowed = {"script", "mission", "getitem", "donthave", "present", "no"};
            needed = {"donthave", "present", "no"};
        }
        for (const auto& [mode, count] : kinds) EXPECT_TRUE(allowed.count(mode)) << mode;
        // Indexing the map adds a zero for a mode that never occurred, so a missing reply shows up
        // as a failed comparison instead of an exception.
        for (const std::string& mode : needed) EXPECT_GT(kinds[mode], 0u) << mode;
    }
}

TEST_P(StoryScriptTest, BadEndingRowsBelongToTheEndingEpisodeOnly) {
    // The scene collects every baded row of the script, whatever its episode.
    for (const CsvRow& row : table_.rows) {
        // A script without such rows would pass this test; the one above is what demands them in
        // the ending episode.
        if (row.at("mode") != "baded") continue;
        EXPECT_EQ(row.at("hart"), endingEpisode(GetParam().chara));
    }
}

// The other tests of this suite read the source files. This byte comparison carries their results
// over to the copy the game uses, and fails if a script was edited but not embedded again.
TEST_P(StoryScriptTest, CompiledInCopyMatchesTheSourceFile) {
    EXPECT_EQ(std::string(data::embeddedFile(fileName(GetParam()).c_str())), text_);
}

// Adding or removing a row in a script means changing its count here. The two sets differ in
// length for every character except where the counts happen to match, and character 1 has 257 rows
// in set a and 255 in set b.
const ScriptCase kScripts[] = {
    {'a', 1, 257}, {'a', 2, 153}, {'a', 3, 177}, {'a', 4, 104}, {'a', 5, 104},
    {'b', 1, 255}, {'b', 2, 167}, {'b', 3, 208}, {'b', 4, 102}, {'b', 5, 107},
};

// Runs each TEST_P above once per script.
INSTANTIATE_TEST_SUITE_P(Shipped, StoryScriptTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& tp) {
                             // Gives names such as set_a_chara_1. GoogleTest needs them unique and
                             // made of letters, digits and underscores, so the file name with its
                             // dot would not do.
                             return std::string("set_") + tp.param.set + "_chara_" +
                                    std::to_string(tp.param.chara);
                         });

// Matches a complete line, so a row with anything added before or after it does not count.
bool containsLine(const std::string& text, const std::string& line) {
    std::vector<std::string> lines = split(text, '\n');
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Looks for rows as literal text in the source files, so a change to any field of them fails, even
// one that the value checks above would accept.
TEST(StoryScriptRows, RowsTheScenesRelyOnStandAsWritten) {
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"script_a_1.csv", "mission,2,-,-,-,1,2,-,-,-,0x10=2x5=3x3,-,-,-,-,-"},
        {"script_b_1.csv", "mission,2,-,-,-,1,2,-,-,-,0x10=2x5=3x3,-,-,-,-,-"},
        {"script_a_1.csv", "getitem,4,cat,1,cat,1,-,-,-,-,canx3,-,-,-,-,-"},
        {"script_b_1.csv", "getitem,4,cat,1,cat,1,-,-,-,-,canx3,-,-,-,-,-"},
        {"script_a_4.csv", "mission,3,-,-,-,2,9,1=2,1,-,15x9=22x3=29x1,-,-,-,-,2"},
        {"script_b_4.csv", "mission,3,-,-,-,2,9,1=2,1,-,15x9=22x3=29x1,-,-,-,-,2"},
        {"script_a_1.csv",
         "present,ed,cat,1,cat,black,-,-,-,-,-,〜 数日后 〜,~ Some days later ~,-,-,none"},
        {"script_a_1.csv", "mission,ed,-,-,-,4,6,-,-,-,ed,-,-,-,-,-"},
        {"script_b_1.csv", "mission,ed,-,-,-,4,6,-,-,-,ed,-,-,-,-,-"},
        {"script_a_1.csv", "mission,9999,-,-,-,4,5,-,-,-,all,-,-,-,-,-"},
        {"script_b_1.csv", "mission,9999,-,-,-,4,5,-,-,-,all,-,-,-,-,-"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(containsLine(readSource(c.file), c.line)) << c.file << ": " << c.line;
}

// Rows outside the ending episode, in file order, as full row maps.
std::vector<CsvRow> rowsOutsideEnding(int chara, char set) {
    // The 0 fills the row count, which fileName does not use.
    CsvTable table = parseCsv(readSource(fileName({set, chara, 0})));
    std::vector<CsvRow> rows;
    for (const CsvRow& row : table.rows) {
        if (row.at("hart") != endingEpisode(chara)) rows.push_back(row);
    }
    return rows;
}

// Pairs the two sets row by row once the endings are left out. For character 1 the totals are 257
// and 255, so the two extra rows of set a must be in its ending.
TEST(StoryScriptSets, SetsDifferOnlyInTheEndingBesidesTwoRowsOfCharacterOne) {
    for (int chara = 1; chara <= 5; ++chara) {
        SCOPED_TRACE("character " + std::to_string(chara));
        std::vector<CsvRow> a = rowsOutsideEnding(chara, 'a');
        std::vector<CsvRow> b = rowsOutsideEnding(chara, 'b');
        // The loop below indexes b with positions from a, so unequal lengths have to stop the test
        // first.
        ASSERT_EQ(a.size(), b.size());
        std::vector<std::string> differing;
        for (size_t i = 0; i < a.size(); ++i) {
            // Records the episode key of each differing pair in file order. Two differing rows in
            // one episode would add its key twice and fail, so exactly one row in "9" and one in
            // "9999" may differ.
            if (a[i] != b[i]) differing.push_back(a[i].at("hart"));
        }
        std::vector<std::string> expected;
        if (chara == 1) expected = {"9", "9999"};
        EXPECT_EQ(differing, expected);
    }
}

// Compares only the Chinese text of the present rows in the ending, so a difference in pictures,
// sounds or English text alone would not satisfy it.
TEST(StoryScriptSets, EndingsDiffer) {
    for (int chara = 1; chara <= 5; ++chara) {
        auto present = [chara](char set) {
            std::vector<std::string> texts;
            // Looping over a member of the temporary table is fine, because binding the range to
            // that member keeps the whole table alive until the loop ends.
            for (const CsvRow& row : parseCsv(readSource(fileName({set, chara, 0}))).rows) {
                if (row.at("mode") == "present" && row.at("hart") == endingEpisode(chara)) {
                    texts.push_back(row.at("description_ja"));
                }
            }
            return texts;
        };
        EXPECT_NE(present('a'), present('b')) << "character " << chara;
    }
}

}  // namespace
}  // namespace tidemew
