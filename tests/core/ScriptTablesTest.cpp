/*
 * Checks when ScriptTables calls the parser it is given, by counting the calls. Choosing a set
 * parses nothing until a script is indexed, and a later switch refills the tables already in use.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ScriptTables.h"
#include "data/Embedded.h"

using tidemew::CsvTable;
using tidemew::ScriptTables;

namespace {

CsvTable embedded(const char* name) {
    return tidemew::parseCsv(std::string(tidemew::data::embeddedFile(name)));
}

}  // namespace

TEST(ScriptTablesTest, EachScriptIsParsedOnFirstUseAndASetSwitchReparsesOnlyThoseInUse) {
    int parses = 0;
    ScriptTables scripts([&parses](std::string text) {
        ++parses;
        return tidemew::parseCsv(std::move(text));
    });
    scripts.choose(false);
    EXPECT_EQ(parses, 0);
    // Index 2 is script 3. The reference is kept across the switch below and must then show the
    // other set's rows.
    CsvTable& third = scripts[2];
    EXPECT_EQ(third.rows, embedded("script_a_3.csv").rows);
    scripts[2];
    EXPECT_EQ(parses, 1);
    scripts.choose(true);
    EXPECT_EQ(parses, 2);  // only the script in use, at once
    EXPECT_EQ(third.rows, embedded("script_b_3.csv").rows);
    EXPECT_EQ(scripts[0].rows, embedded("script_b_1.csv").rows);
    EXPECT_EQ(parses, 3);
}
