/*
 * Small texts are passed to the CSV parser and the resulting rows are compared as maps from column
 * name to cell. The remaining tests cover the lookups and the integer conversion that work on
 * those cells, above all for missing or malformed input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CsvTable.h"

namespace tidemew {
namespace {

using Rows = std::vector<CsvRow>;

TEST(CsvTable, Dialect) {
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    };
    // Runs of separators count as one, so an empty field takes no column: in "a,b,c" over "1,,3"
    // the pieces are 1 and 3, which land in a and b, and c is missing. Line breaks collapse in the
    // same way, which is why blank lines give no rows.
    const Case cases[] = {
        {"blank line between rows",
         "a,b\n1,2\n\n3,4\n",
         {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        {"no final line break",
         "a,b\r\n1,2\r\n3,4",
         {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        {"empty middle field", "a,b,c\n1,,3", {{{"a", "1"}, {"b", "3"}}}},
        {"runs of commas, leading comma", "a,b\n,,x,,y,,", {{{"a", "x"}, {"b", "y"}}}},
        {"header only", "a,b,c", {}},
        {"header only with break", "a,b,c\r\n", {}},
        {"CR alone", "a\r1\r2", {{{"a", "1"}}, {{"a", "2"}}}},
        {"LF alone", "a\n1\n2", {{{"a", "1"}}, {{"a", "2"}}}},
        {"CR LF", "a\r\n1\r\n2", {{{"a", "1"}}, {{"a", "2"}}}},
        {"LF CR and long runs", "a\n\r\r\n1\n\n\n\r2", {{{"a", "1"}}, {{"a", "2"}}}},
        {"short row lacks trailing columns", "a,b,c\n1", {{{"a", "1"}}}},
        {"extra pieces ignored", "a\n1,2,3", {{{"a", "1"}}}},
        {"texts kept as they are", "n,t\n 1 ,鱼 干。\n", {{{"n", " 1 "}, {"t", "鱼 干。"}}}},
        {"no line at all", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseCsv(c.text).rows, c.rows);
    }
}

TEST(CsvTable, LookupsOfMissingCellsFindNothing) {
    CsvTable t = parseCsv("a,b,c\n1,,3\n");
    // The 3 has moved into column b because of the empty field, so c is the missing cell here. Row
    // 5 lies past the end and also gives an empty text.
    EXPECT_TRUE(t.has(0, "b"));
    EXPECT_FALSE(t.has(0, "c"));
    EXPECT_EQ(t.text(0, "c"), "");
    EXPECT_EQ(t.text(5, "a"), "");
    EXPECT_EQ(t.number(0, "b"), 3);
    EXPECT_EQ(t.number(0, "c"), 0);
}

TEST(CsvTable, LeadingInt) {
    struct Case {
        const char* text;
        int value;
    };
    // Reading stops at the first character that is not a digit, so "0+1+2" gives 0. A leading
    // space is not skipped, and a value too large for an int is held at 2147483647.
    const Case cases[] = {{"42", 42}, {"7abc", 7},  {"abc", 0},
                          {"", 0},    {"-3", -3},   {"+5", 5},
                          {" 5", 0},  {"0+1+2", 0}, {"99999999999", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(leadingInt(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tidemew
