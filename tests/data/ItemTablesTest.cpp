// The four item tables compiled into the program: their bytes, their shape and the rules the
// game relies on when it reads them by row index.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/CsvTable.h"
#include "data/Embedded.h"
#include "data/TableRows.h"

namespace tidemew {
namespace {

const std::vector<std::string> kFishColumns = {
    "id",       "delete", "name_ja",        "name_en",       "ex", "rare", "fish", "sao", "esa",
    "location", "price",  "description_ja", "description_en"};
const std::vector<std::string> kItemColumns = {"id",        "delete",         "name_ja",
                                               "name_en",   "hart",           "unlock",
                                               "unlock_ex", "description_ja", "description_en"};

// One expected table. The row count leaves out the header line, and columns points at one of the
// two lists above, since three tables share the same columns.
struct TableShape {
    const char* file;
    size_t rows;
    const std::vector<std::string>* columns;
};
const TableShape kTables[] = {
    {"fish.csv", 42, &kFishColumns},
    {"esa.csv", 10, &kItemColumns},
    {"sao.csv", 10, &kItemColumns},
    {"special.csv", 9, &kItemColumns},
};

std::string joined(const std::vector<std::string>& columns) {
    std::string s;
    // The comma goes before each name except the first, which gives the header line without a
    // trailing comma.
    for (const std::string& c : columns) s += (s.empty() ? "" : ",") + c;
    return s;
}

CsvTable load(const char* file) {
    return parseCsv(std::string(data::embeddedFile(file)));
}

// Works on the raw bytes, since a parsed table no longer shows which line ends were used.
TEST(ItemTables, BytesAreHeaderThenRowsJoinedByCrLf) {
    for (const TableShape& t : kTables) {
        SCOPED_TRACE(t.file);
        std::string text(data::embeddedFile(t.file));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.substr(0, text.find("\r\n")), joined(*t.columns));
        size_t crlf = 0;
        // Stepping by 2 moves past the pair just found. For fish.csv the header and 42 rows make
        // 43 lines, so 42 pairs are expected.
        for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
            ++crlf;
        EXPECT_EQ(crlf, t.rows);  // one between each pair of the rows + 1 lines
        size_t bare = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // A '\r' belongs to a pair if '\n' follows it, and a '\n' if '\r' precedes it. The
            // index checks keep the look ahead and the look back inside the text.
            bool partOfPair = (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                              (text[i] == '\n' && i > 0 && text[i - 1] == '\r');
            if ((text[i] == '\r' || text[i] == '\n') && !partOfPair) ++bare;
        }
        EXPECT_EQ(bare, 0u);
        EXPECT_NE(text.back(), '\n');
    }
}

TEST(ItemTables, EveryRowHoldsEveryColumnAndItsIndex) {
    for (const TableShape& t : kTables) {
        SCOPED_TRACE(t.file);
        CsvTable table = load(t.file);
        ASSERT_EQ(table.size(), t.rows);
        for (size_t r = 0; r < table.size(); ++r) {
            EXPECT_EQ(table[r].size(), t.columns->size()) << "row " << r;
            for (const std::string& c : *t.columns) EXPECT_TRUE(table.has(r, c)) << r << " " << c;
            // Ids start at 1 and rows at 0, so row 3 must have id 4. A row inserted or moved
            // without renumbering fails here.
            EXPECT_EQ(table.number(r, "id"), static_cast<int>(r) + 1);
            EXPECT_EQ(table.text(r, "delete"), "NO");
        }
    }
}

// Compares bytes, so a multi-byte mark such as the full stop of the Chinese text is matched as a
// whole. The size check comes first because the subtraction would wrap round for a text shorter
// than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ItemTables, FishDescriptions) {
    CsvTable fish = load("fish.csv");
    for (size_t r = 0; r < fish.size(); ++r) {
        SCOPED_TRACE("fish row " + std::to_string(r));
        // The English flavour text is a sentence of its own, not the name again.
        const std::string en = fish.text(r, "description_en");
        EXPECT_NE(en, fish.text(r, "name_en"));
        EXPECT_TRUE(endsWith(en, ".") || endsWith(en, "?") || endsWith(en, "!")) << en;
        // The char is unsigned because where plain char is signed, bytes from 0x80 up would be
        // negative and pass the test.
        for (unsigned char ch : en) EXPECT_LT(ch, 0x80) << en;
        std::string ja = fish.text(r, "description_ja");
        EXPECT_TRUE(endsWith(ja, "。") || endsWith(ja, "？")) << ja;
        // Full-width punctuation only: no ASCII sentence marks in the flavour text.
        EXPECT_EQ(ja.find_first_of(".,!?;:"), std::string::npos) << ja;
    }
}

TEST(ItemTables, FishColumnsTheCatchRelies) {
    CsvTable fish = load("fish.csv");
    // Collects row indexes, not ids: index 1 is the row with id 2.
    std::set<size_t> ex;
    for (size_t r = 0; r < fish.size(); ++r) {
        SCOPED_TRACE("fish row " + std::to_string(r));
        data::FishRow f = data::fishRow(fish, r);
        if (f.ex == 1) ex.insert(r);
        EXPECT_GE(f.rare, 0);
        EXPECT_LE(f.rare, 5);
        EXPECT_FALSE(f.esa.empty());
        // The values 0 to 9 match the ten rows of esa.csv.
        for (int e : f.esa) EXPECT_TRUE(e >= 0 && e <= 9) << e;
        EXPECT_EQ(fish.text(r, "sao"), "0");
        EXPECT_EQ(fish.text(r, "location"), "0");
    }
    // The dried fish and the six treasures are never caught.
    EXPECT_EQ(ex, (std::set<size_t>{1, 36, 37, 38, 39, 40, 41}));
    EXPECT_EQ(fish.text(1, "name_en"), "Dried fish");
    EXPECT_EQ(data::fishRow(fish, 1).price, 0);
}

TEST(ItemTables, PricesInCansAndCoins) {
    CsvTable special = load("special.csv");
    // Rows 0 to 3 hold "0" and rows 4 to 8 hold "3"; the field is compared as text.
    for (size_t r = 0; r < special.size(); ++r) {
        EXPECT_EQ(data::itemRow(special, r).unlockEx, r >= 4 ? "3" : "0") << r;
    }
    CsvTable esa = load("esa.csv");
    EXPECT_EQ(data::itemRow(esa, 4).unlock, 2500);
    EXPECT_EQ(data::itemRow(esa, 4).hart, 30);
    EXPECT_EQ(esa.text(5, "name_ja"), "蚯蚓+");
}

TEST(TableRows, SplitPlus) {
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    // Empty pieces are dropped, so "2++7+" gives 2 and 7, and a piece that is not a number is
    // dropped too, so "x+3" gives only 3. Empty text gives an empty list.
    const Case cases[] = {
        {"0+1+2+3+4+5+6+7+8+9", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"1+6", {1, 6}},
        {"5", {5}},
        {"", {}},
        {"2++7+", {2, 7}},
        {"x+3", {3}},
    };
    for (const Case& c : cases) EXPECT_EQ(data::splitPlus(c.text), c.values) << c.text;
}

TEST(TableRows, FishTakesEsa) {
    CsvTable fish = load("fish.csv");
    // The list lacks 1 and 6, so those two must be refused, while 0 and 9 test both ends of it.
    data::FishRow shrimp = data::fishRow(fish, 3);  // "0+2+3+4+5+7+8+9"
    EXPECT_TRUE(data::fishTakesEsa(shrimp, 0));
    EXPECT_FALSE(data::fishTakesEsa(shrimp, 1));
    EXPECT_FALSE(data::fishTakesEsa(shrimp, 6));
    EXPECT_TRUE(data::fishTakesEsa(shrimp, 9));
}

}  // namespace
}  // namespace tidemew
