/*
 * Moves a save from one pair of databases to another and compares what arrives. The fixture gives
 * each test two locations, a_ as source and b_ as destination: fillA() plays a save into a_,
 * exportA() writes the file, and SaveImporter::run() reads it into b_. Tests of refusal digest b's
 * folder before and after, so a stray byte or leftover file shows. Stores opened to prepare data
 * sit in inner scopes, so they are closed before the exporter or importer opens the same paths.
 * The command-line tests run the built programs and judge them by exit status and output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Store.h"
#include "host/HostStore.h"
#include "main/transfer/SaveExporter.h"
#include "main/transfer/SaveImporter.h"
#include "save/JsonReader.h"
#include "save/ProgramRun.h"
#include "save/SaveFile.h"
#include "save/Sha256.h"

namespace tidemew::transfer {
namespace {

namespace fs = std::filesystem;

// Noon UTC on 1 January 2026. Midday keeps the year 2026 in every time zone, which the file name
// check in the round trip relies on.
constexpr int64_t kNow = 1767268800;

// A file that cannot be opened reads as empty text, without an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is destroyed at the end of the statement, so the text is on disk, replacing
// any earlier contents, before the caller goes on.
void spit(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file in a folder with the digest of its bytes: what "nothing changed" is checked against.
std::map<std::string, std::string> folderContents(const std::string& dir) {
    std::map<std::string, std::string> out;
    // The map sorts by file name, so the order in which the folder is listed does not matter; an
    // added, removed or altered file makes two maps differ.
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename()] = save::Sha256::hex(slurp(e.path()));
    return out;
}

// Opens the store anew by its path, so the comparison is of what was kept in the file.
std::vector<std::pair<std::string, std::string>> storeKeys(const std::string& path) {
    eng::Store store(path);
    return store.all();
}

// Each location has a folder of its own, while exported files and hostile.json land in dir_
// itself. That way folderContents() of b sees only what an import did there.
class SaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-transfer-XXXXXX";
        // mkdtemp fills in the Xs in place, so the pattern must be a writable array. A failed
        // assertion here makes the test body not run.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ + "/a");
        fs::create_directories(dir_ + "/b");
        a_ = {dir_ + "/a/store.sqlite3", dir_ + "/a/host.sqlite3"};
        b_ = {dir_ + "/b/store.sqlite3", dir_ + "/b/host.sqlite3"};
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A played store: coins, fish, hearts, two stories cleared, a catch on screen, a timer.
    void fillA() {
        eng::Store store(a_.store);
        store.setInt("coinNum", 340);
        store.setInt("totalFishNum", 77);
        store.setInt("fish_have_4", 3);
        store.setInt("hartNum", 12);
        store.setInt("story1ClearNum", 1);
        store.setInt("story4ClearNum", 1);
        store.setInt("timerTimeNew", 600);
        store.setInt("localTimeNum", static_cast<int32_t>(kNow - 100));
        store.setInt("achievement_GotFishes1", 100);
        // Twenty-five slots joined by '+': the first is 4=1 and the loop adds 24 empty ones.
        std::string slots = "4=1";
        for (int i = 1; i < 25; ++i) slots += "+0=0";
        store.setText("fishInfoStr", slots);
        store.setText("languageStr", "en");
        store.flush();
        host::HostStore host(a_.host);
        host.setBalance(9);
        host.recordAchievement("GotFishes1", 100, true);
        host.recordLeaderboard("NumberOfFish", 77);
    }

    // Uses EXPECT because ASSERT can only return from a void function. The exporter is given a
    // folder and picks the file name itself, so callers must use the returned path.
    std::string exportA() {
        const SaveExporter::Result r = SaveExporter::run(a_, dir_ + "/", kNow);
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.warning, "");
        return r.path;
    }

    std::string dir_;
    TransferPaths a_;
    TransferPaths b_;
};

TEST_F(SaveTransferTest, RoundTripGivesTheSameStoreAndHostPart) {
    fillA();
    const std::string file = exportA();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(fs::path(file).filename().string().rfind("tidemew-save-2026", 0), 0u) << file;
    {
        eng::Store old(b_.store);  // b has a save of its own, which is kept aside
        old.setInt("coinNum", 5);
        host::HostStore host(b_.host);
        host.setBalance(1);
        // Due 40 seconds after the import below, so it is still pending when the import runs.
        host.addNotification("钓鱼结束了喵！", kNow + 50);
    }
    const SaveImporter::Result r = SaveImporter::run(b_, file, kNow + 10);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(storeKeys(b_.store), storeKeys(a_.store));
    // Each line goes from b's old value to the one in the file. A counter b never stored counts as
    // 0, and the two stories cleared once each in fillA() add up to 2.
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{"coins: 5 -> 340", "fish: 0 -> 77", "hearts: 0 -> 12",
                                        "stories cleared: 0 -> 2", "cans: 1 -> 9"}));
    ASSERT_FALSE(r.keptAs.empty());
    // The save that was replaced must itself open as a store and still hold its 5 coins.
    EXPECT_EQ(eng::Store(r.keptAs).getInt("coinNum"), 5);
    host::HostStore host(b_.host);
    EXPECT_EQ(host.balance(), 9);
    ASSERT_EQ(host.achievements().size(), 1u);
    EXPECT_EQ(host.achievements()[0].name, "GotFishes1");
    EXPECT_EQ(host.leaderboards(),
              (std::vector<std::pair<std::string, int64_t>>{{"NumberOfFish", 77}}));
    EXPECT_EQ(host.notifications().size(), 1u) << "the device's own host state stays";
}

// Times travel as seconds since the epoch; the store's 32-bit form of a time after 2038 is
// negative, and comes back to the same stored value.
TEST_F(SaveTransferTest, TimesTravelAsEpochSeconds) {
    // 2147483648, the first second that does not fit a signed 32-bit number.
    const int64_t after2038 = int64_t{1} << 31;
    {
        eng::Store store(a_.store);
        // Going through uint32_t keeps the low 32 bits, and the signed cast then gives
        // -2147483648, the form the store holds.
        store.setInt("localPauseTimeNum", static_cast<int32_t>(static_cast<uint32_t>(after2038)));
    }
    const std::string file = exportA();
    const save::JsonValue doc = save::JsonReader::read(slurp(file)).value;
    const save::JsonValue* pause = doc.find("store")->find("localPauseTimeNum");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->find("type")->asString(), "time");
    // The file must carry the full positive time, not the negative stored number.
    EXPECT_EQ(pause->find("value")->asInteger(), after2038);
    ASSERT_TRUE(SaveImporter::run(b_, file, kNow).ok);
    EXPECT_EQ(storeKeys(b_.store), storeKeys(a_.store));
}

// Replaces the first match only. When nothing matches, the text comes back unchanged; in the table
// of refused files such a row would be a good file and fail the test by importing.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
    std::string s = text;
    const size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// Gives an edited file a matching checksum, so that the importer has to refuse the edited value
// itself and not merely the digest. The old checksum is removed first because the digest covers
// the canonical text without that member.
std::string resealed(const std::string& text) {
    save::JsonValue doc = save::JsonReader::read(text).value;
    doc.erase("checksum");
    doc.set("checksum", save::JsonValue::string(save::Sha256::hex(doc.canonical())));
    return doc.pretty();
}

TEST_F(SaveTransferTest, RefusedFilesChangeNothing) {
    fillA();
    const std::string good = slurp(exportA());
    {
        eng::Store store(b_.store);
        store.setInt("coinNum", 5);
        host::HostStore host(b_.host);
        host.setBalance(1);
    }
    std::string tooMany = "{\"store\": {";
    while (tooMany.size() < 10 * 1024 * 1024) tooMany += "\"fish_have_1\": 1, ";
    // The 341 row keeps the old checksum, while the two resealed rows carry a matching one.
    // 9007199254740993 fits 64 bits, so it can be read as a number but is far beyond a 32-bit
    // counter. In the last row C3 announces a second byte that 28 cannot be.
    const struct {
        const char* what;
        std::string text;
    } table[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"wrong checksum", edited(good, "\"value\": 340", "\"value\": 341")},
        {"wrong type", resealed(edited(good, "\"value\": 340", "\"value\": \"340\""))},
        {"huge number", resealed(edited(good, "\"value\": 340", "\"value\": 9007199254740993"))},
        {"10 MB of keys", tooMany},
        {"invalid UTF-8", edited(good, "tidemew-save", "tidemew-\xC3\x28save")},
    };
    // Taken after b's store and host store are closed, so their own last writes cannot look like a
    // change made by the import.
    const auto before = folderContents(dir_ + "/b");
    for (const auto& c : table) {
        const std::string file = dir_ + "/hostile.json";
        spit(file, c.text);
        const SaveImporter::Result r = SaveImporter::run(b_, file, kNow);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        // The reason must stay on a single line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
        EXPECT_EQ(folderContents(dir_ + "/b"), before) << c.what;
    }
}

// A good file whose host part cannot be written (here its folder is a plain file) is not half
// imported: the game's store stays as it was too.
TEST_F(SaveTransferTest, AnImportThatCannotFinishChangesNothing) {
    fillA();
    const std::string file = exportA();
    { eng::Store(b_.store).setInt("coinNum", 5); }
    spit(dir_ + "/b/not-a-folder", "");
    // The parent of this path is a plain file, so no database can be created there. The snapshot
    // below includes that file.
    b_.host = dir_ + "/b/not-a-folder/host.sqlite3";
    const auto before = folderContents(dir_ + "/b");
    const SaveImporter::Result r = SaveImporter::run(b_, file, kNow);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("host"), std::string::npos) << r.error;
    EXPECT_EQ(folderContents(dir_ + "/b"), before);
    EXPECT_EQ(eng::Store(b_.store).getInt("coinNum"), 5);
}

TEST_F(SaveTransferTest, ImportIsRefusedWhileTheGameRuns) {
    fillA();
    const std::string file = exportA();
    { eng::Store(b_.store).setInt("coinNum", 5); }
    // A real game process has to hold b's store here. The final "-" makes it take its script from
    // the text sent to it.
    auto game = std::make_unique<test::RunningProgram>(
        std::vector<std::string>{TIDEMEW_SIM_PATH, "--store", b_.store, "--host-store", b_.host,
                                 "--resources", TIDEMEW_TEST_RESOURCES, "-"});
    game->send("dump store\n");
    // The dumped coin count proves that the game has opened the store; importing before that could
    // succeed and make the test depend on timing.
    ASSERT_TRUE(game->waitForOutput("dump: coinNum=5", 60));
    const auto before = folderContents(dir_ + "/b");
    const SaveImporter::Result held = SaveImporter::run(b_, file, kNow);
    EXPECT_FALSE(held.ok);
    EXPECT_NE(held.error.find("a game is running"), std::string::npos) << held.error;
    EXPECT_EQ(folderContents(dir_ + "/b"), before);
    // Closes the game's input and waits for it to exit. The same import with the same file must
    // then go through, so only the running game stood in its way.
    EXPECT_EQ(game->finish(), 0);
    game.reset();
    const SaveImporter::Result after = SaveImporter::run(b_, file, kNow);
    EXPECT_TRUE(after.ok) << after.error;
}

// The window program's own options, as people type them.
TEST(SaveCommandLine, ExportAndImportThroughThePrograms) {
    char pattern[] = "/tmp/tidemew-cli-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string game = TIDEMEW_WINDOW_PATH;
    {
        eng::Store store(dir + "/a/store.sqlite3");
        store.setInt("coinNum", 34);
    }
    const std::string file = dir + "/moved.json";
    test::ProgramOutput exported =
        test::runProgram({game, "--store", dir + "/a/store.sqlite3", "--export-save", file});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.out.find("exported"), std::string::npos);
    test::ProgramOutput imported =
        test::runProgram({game, "--store", dir + "/b/store.sqlite3", "--import-save", file});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // b had no coins stored before, hence the 0.
    EXPECT_NE(imported.out.find("coins: 0 -> 34"), std::string::npos) << imported.out;
    // Valid JSON but no save: the refusal must give status 1, nothing on standard output and
    // exactly one line on standard error. A mistyped option gives 2 instead.
    spit(file, "{}");
    test::ProgramOutput refused =
        test::runProgram({game, "--store", dir + "/b/store.sqlite3", "--import-save", file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_NE(refused.err.find("nothing changed"), std::string::npos) << refused.err;
    fs::remove_all(dir);
}

TEST(SaveCommandLine, BothProgramsAnswerHelpAndVersion) {
    const struct {
        std::string program;
        std::vector<std::string> options;
    } table[] = {
        {TIDEMEW_WINDOW_PATH,
         {"--window", "--store", "--host-store", "--resources", "--report", "--export-save",
          "--import-save", "--help", "--version"}},
        {TIDEMEW_SIM_PATH,
         {"--frame", "--store", "--host-store", "--clock", "--tz", "--points", "--resources",
          "--help", "--version"}},
    };
    for (const auto& c : table) {
        test::ProgramOutput help = test::runProgram({c.program, "--help"});
        EXPECT_EQ(help.status, 0) << c.program;
        EXPECT_EQ(help.err, "") << c.program;
        for (const std::string& option : c.options) {
            // The line break, two spaces and trailing space pin the option to the start of its own
            // help line, so "--store" is not found inside "--host-store".
            EXPECT_NE(help.out.find("\n  " + option + " "), std::string::npos)
                << c.program << " " << option;
        }
        test::ProgramOutput version = test::runProgram({c.program, "--version"});
        EXPECT_EQ(version.status, 0) << c.program;
        EXPECT_NE(version.out.find(" 1."), std::string::npos) << version.out;
        test::ProgramOutput bad = test::runProgram({c.program, "--no-such-option"});
        EXPECT_EQ(bad.status, 2) << c.program;
        EXPECT_NE(bad.err.find("usage:"), std::string::npos) << c.program;
    }
}

}  // namespace
}  // namespace tidemew::transfer
