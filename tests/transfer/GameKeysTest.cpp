#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "transfer/GameKeyRules.h"
#include "transfer/ProgramRun.h"
#include "transfer/StoreRows.h"
#include "transfer/StoreSave.h"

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

// The scenario scripts, by name: each is one test of its own, so the runs go in parallel.
std::vector<std::string> scenarioNames() {
    std::vector<std::string> names;
    for (const auto& e :
         fs::directory_iterator(std::string(TIDEMEW_SOURCE_DIR) + "/tests/scenarios")) {
        if (e.path().extension() == ".sim") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class GameKeys : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string dir_;
};

// Every key the game itself wrote while the scenario played is one the save file knows, with a
// value it accepts: a save taken after it imports. (A scenario whose own hand edits hold values
// the game never writes is skipped: what the game derives from them can be as odd. Screenshots
// the scripts take land in the temporary folder.)
// A key added to the game without a rule here would be left out of every save; this fails first.
TEST_P(GameKeys, EveryKeyTheGameWritesInPlayIsKnownWithAnAcceptedValue) {
    const save::SaveKeyRules rules = gameKeyRules();
    const std::string name = GetParam();
    const std::string script =
        std::string(TIDEMEW_SOURCE_DIR) + "/tests/scenarios/" + name + ".sim";
    const std::string store = dir_ + "/" + name + ".sqlite3";
    test::runProgram({TIDEMEW_SIM_PATH, "--store", store, "--host-store",
                      dir_ + "/" + name + "-host", "--resources", TIDEMEW_TEST_RESOURCES, script},
                     "", dir_);
    std::vector<StoreRows::Row> rows;
    std::string error;
    ASSERT_TRUE(StoreRows::read(store, rows, error)) << error;
    const std::set<std::string> hand = handWritten(script);
    const std::vector<save::SaveEntry> entries =
        StoreSave::entries(rows, rules, static_cast<int64_t>(std::time(nullptr)));
    for (const save::SaveEntry& entry : entries) {
        if (hand.count(entry.key) != 0 && !problem(rules, entry).empty())
            GTEST_SKIP() << "the script itself stores an odd value in " << entry.key;
    }
    for (const save::SaveEntry& entry : entries) {
        if (hand.count(entry.key) != 0) continue;
        EXPECT_EQ(problem(rules, entry), "") << entry.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GameKeys, ::testing::ValuesIn(scenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace tidemew::transfer
