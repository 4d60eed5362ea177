#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "main/transfer/GameKeyRules.h"
#include "main/transfer/StoreRows.h"
#include "main/transfer/StoreSave.h"
#include "save/ProgramRun.h"

namespace tidemew::transfer {
namespace {

namespace fs = std::filesystem;

// The keys a script writes itself ("store KEY N", "store-text KEY TEXT"): hand edits, which may
// hold anything.
std::set<std::string> handWritten(const std::string& script) {
    std::set<std::string> keys;
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command, key;
        words >> command >> key;
        if (command == "store" || command == "store-text") keys.insert(key);
    }
    return keys;
}

std::string problem(const save::SaveKeyRules& rules, const save::SaveEntry& e) {
    const save::SaveKeyRules::Rule rule = rules.ruleFor(e.key);
    if (rule.kind != save::SaveKeyRules::Kind::Known) return "not a known key";
    return e.type == save::SaveKeyRules::Type::Text ? rules.checkText(e.key, e.text)
                                                    : rules.checkNumber(rule, e.number);
}

// Every key the game itself wrote while our scenarios played is one the save file knows, with a
// value it accepts: a save taken after any of them imports. (A scenario whose own hand edits
// hold values the game never writes is left out: what the game derives from them can be as odd.
// Screenshots the scripts take land in the temporary folder.)
// A key added to the game without a rule here would be left out of every save; this fails first.
TEST(GameKeys, EveryKeyTheGameWritesInPlayIsKnownWithAnAcceptedValue) {
    char pattern[] = "/tmp/tidemew-keys-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const save::SaveKeyRules rules = gameKeyRules();
    int checked = 0;
    for (const auto& e :
         fs::directory_iterator(std::string(TIDEMEW_SOURCE_DIR) + "/tests/scenarios")) {
        if (e.path().extension() != ".sim") continue;
        const std::string name = e.path().stem().string();
        const std::string store = dir + "/" + name + ".sqlite3";
        test::runProgram(
            {TIDEMEW_SIM_PATH, "--store", store, "--host-store", dir + "/" + name + "-host",
             "--resources", TIDEMEW_TEST_RESOURCES, e.path().string()},
            "", dir);
        std::vector<StoreRows::Row> rows;
        std::string error;
        if (!StoreRows::read(store, rows, error)) continue;
        const std::set<std::string> hand = handWritten(e.path().string());
        const std::vector<save::SaveEntry> entries =
            StoreSave::entries(rows, rules, static_cast<int64_t>(std::time(nullptr)));
        bool oddHandEdit = false;
        for (const save::SaveEntry& entry : entries)
            oddHandEdit =
                oddHandEdit || (hand.count(entry.key) != 0 && !problem(rules, entry).empty());
        if (oddHandEdit) continue;
        ++checked;
        for (const save::SaveEntry& entry : entries) {
            if (hand.count(entry.key) != 0) continue;
            EXPECT_EQ(problem(rules, entry), "") << name << ": " << entry.key;
        }
    }
    EXPECT_GT(checked, 40);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tidemew::transfer
