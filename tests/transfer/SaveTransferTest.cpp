/*
 * Moves whole saves between two devices on disk, through the exporter, the importer and the
 * command lines, and checks what arrives and what stays untouched. Most tests fill device a,
 * export it to a file, prepare device b and import there. The refusal tests take a snapshot of b's
 * folder before the import and compare it afterwards, so a leftover copy counts as a change just
 * as a changed store does. Stores opened to prepare a device are closed by their scope before the
 * import starts. Tests that need a full disk or another user run that part in a child process.
 */
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "engine/Store.h"
#include "engine/StoreLock.h"
#include "host/HostStore.h"
#include "support/InChild.h"
#include "transfer/JsonReader.h"
#include "transfer/ProgramRun.h"
#include "transfer/SaveCommands.h"
#include "transfer/SaveExporter.h"
#include "transfer/SaveFile.h"
#include "transfer/SaveImporter.h"
#include "transfer/Sha256.h"
#include "transfer/TransferTexts.h"

namespace tidemew::transfer {
namespace {

namespace fs = std::filesystem;

// Noon UTC on the first day of a year, so the year in an export's file name is the same in every
// time zone.
constexpr int64_t kNow = 1767268800;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is a temporary, so the file is written out and closed by
// the end of the statement.
void spit(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file in a folder with the digest of its bytes: what "nothing changed" is checked against.
std::map<std::string, std::string> folderContents(const std::string& dir) {
    std::map<std::string, std::string> out;
    // Subfolders are not entered, and each entry is opened and read, so this suits folders of
    // plain files only.
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename()] = save::Sha256::hex(slurp(e.path()));
    return out;
}

// Compares saves by their keys and values, since two database files can hold the same save and
// still differ in their bytes.
std::vector<std::pair<std::string, std::string>> storeKeys(const std::string& path) {
    eng::Store store(path);
    return store.all();
}

// Gives each test a new temporary folder with two devices: a, which is exported from, and b, which
// is imported into. Only their folders exist at the start, and a test that needs a store creates
// it.
class SaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/tidemew-transfer-XXXXXX";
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
        // The summary lines expected further down come from these values: 340 coins, 77 fish, 12
        // hearts, two stories cleared and, from the host part, 9 cans.
        eng::Store store(a_.store);
        store.setInt("coinNum", 340);
        store.setInt("totalFishNum", 77);
        store.setInt("fish_have_4", 3);
        store.setInt("hartNum", 12);
        store.setInt("story1ClearNum", 1);
        store.setInt("story4ClearNum", 1);
        store.setInt("timerTimeNew", 600);
        // The store keeps numbers in 32 bits; this time is still below 2^31, so the cast leaves it
        // unchanged.
        store.setInt("localTimeNum", static_cast<int32_t>(kNow - 100));
        store.setInt("achievement_GotFishes1", 100);
        std::string slots = "4=1";
        // One catch and 24 empty slots make the 25 that a slot text needs at least.
        for (int i = 1; i < 25; ++i) slots += "+0=0";
        store.setText("fishInfoStr", slots);
        store.setText("languageStr", "en");
        store.flush();
        host::HostStore host(a_.host);
        host.setBalance(9);
        host.recordAchievement("GotFishes1", 100, true);
        host.recordLeaderboard("NumberOfFish", 77);
    }

    std::string exportA() {
        // The slash at the end makes the target a folder, in which the exporter picks the file
        // name itself; r.path tells which it was.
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
    // rfind with position 0 matches at the start only, so this tests for a prefix.
    EXPECT_EQ(fs::path(file).filename().string().rfind("tidemew-save-2026", 0), 0u) << file;
    {
        eng::Store old(b_.store);  // b has a save of its own, which is kept aside
        old.setInt("coinNum", 5);
        host::HostStore host(b_.host);
        host.setBalance(1);
        host.addNotification("钓鱼结束了喵！", kNow + 50);
    }
    const SaveImporter::Result r = SaveImporter::run(b_, file, kNow + 10);
    ASSERT_TRUE(r.ok) << r.error;
    // The whole key lists are compared, so the import must replace b's save and not merge into it.
    EXPECT_EQ(storeKeys(b_.store), storeKeys(a_.store));
    // The lines come in a fixed order, and a key the old store did not have counts as 0, as in
    // "fish: 0 -> 77".
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{"coins: 5 -> 340", "fish: 0 -> 77", "hearts: 0 -> 12",
                                        "stories cleared: 0 -> 2", "cans: 1 -> 9"}));
    ASSERT_FALSE(r.keptAs.empty());
    EXPECT_TRUE(std::regex_match(fs::path(r.keptAs).filename().string(),
                                 std::regex(R"(store\.sqlite3\.before-import-20\d{6}-\d{6})")))
        << r.keptAs;
    // The old save kept aside must open as a store of its own, with b's former 5 coins in it.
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
    // 2^31 is 2147483648, the first time that no longer fits a signed 32-bit number.
    const int64_t after2038 = int64_t{1} << 31;
    {
        eng::Store store(a_.store);
        // Going through uint32_t keeps the bit pattern, so the store holds -2147483648.
        store.setInt("localPauseTimeNum", static_cast<int32_t>(static_cast<uint32_t>(after2038)));
    }
    const std::string file = exportA();
    const save::JsonValue doc = save::JsonReader::read(slurp(file)).value;
    const save::JsonValue* pause = doc.find("store")->find("localPauseTimeNum");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->find("type")->asString(), "time");
    // The file must carry the positive time, not the negative form found in the store.
    EXPECT_EQ(pause->find("value")->asInteger(), after2038);
    ASSERT_TRUE(SaveImporter::run(b_, file, kNow).ok);
    EXPECT_EQ(storeKeys(b_.store), storeKeys(a_.store));
}

// Changes the first match only. Without a match the text comes back unchanged, so a case built on
// this needs its search text to be in the export.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
    std::string s = text;
    const size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// The checksum does not cover itself, so it is taken out before the rest is hashed in canonical
// form. The text has to be valid JSON at this point.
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
    // Grows past 10 MB by repeating a single key, and its braces are never closed.
    std::string tooMany = "{\"store\": {";
    while (tooMany.size() < 10 * 1024 * 1024) tooMany += "\"fish_have_1\": 1, ";
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold exactly. In the
    // last case 0xC3 opens a two-byte UTF-8 character, and 0x28 cannot be its second byte.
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
    const auto before = folderContents(dir_ + "/b");
    for (const auto& c : table) {
        // The file lies beside b's folder and not in it, so writing it does not disturb the
        // comparison.
        const std::string file = dir_ + "/hostile.json";
        spit(file, c.text);
        const SaveImporter::Result r = SaveImporter::run(b_, file, kNow);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
        // Compared after each case, so that the message names the case that left something behind.
        EXPECT_EQ(folderContents(dir_ + "/b"), before) << c.what;
    }
}

// The reasons and summaries are worded in the language the transfer is told, English without one.
TEST_F(SaveTransferTest, ReasonsAndSummariesFollowTheLanguage) {
    fillA();
    const std::string good = slurp(exportA());
    // The expected texts are prefixes, as the checks search at position 0 only; what follows, such
    // as a place in the file, is left open.
    const struct {
        const char* what;
        std::string text;
        const char* english;
        const char* chinese;
    } table[] = {
        {"empty", "", "the file is empty", "文件是空的"},
        {"truncated", good.substr(0, good.size() / 2), "not a readable save: the file ends",
         "不是可以读取的存档：文件"},
        {"wrong checksum", edited(good, "\"value\": 340", "\"value\": 341"),
         "the checksum does not match: the file was changed or damaged",
         "校验和不一致：文件被改动过或已损坏"},
        {"wrong type", resealed(edited(good, "\"value\": 340", "\"value\": \"340\"")),
         "key coinNum: the game stores it as int", "键coinNum：游戏把它存为int"},
        {"unknown language", resealed(edited(good, "\"value\": \"en\"", "\"value\": \"fr\"")),
         "key languageStr: not a language the game knows", "键languageStr：不是游戏认识的语言"},
        {"unknown part", resealed(edited(good, "\"written\"", "\"remarks\"")),
         "the save has an unknown part \"remarks\"", "存档中有未知的部分\"remarks\""},
    };
    const std::string file = dir_ + "/picked.json";
    for (const auto& c : table) {
        spit(file, c.text);
        EXPECT_EQ(SaveImporter::run(b_, file, kNow).error.rfind(c.english, 0), 0u) << c.what;
        {
            // The code "ja" selects the Chinese texts. The English scope below is nested inside
            // this one and has to win while it lasts.
            const MessageLanguage chinese("ja");
            const std::string error = SaveImporter::run(b_, file, kNow).error;
            EXPECT_EQ(error.rfind(c.chinese, 0), 0u) << c.what << ": " << error;
            const MessageLanguage english("en");
            EXPECT_EQ(SaveImporter::run(b_, file, kNow).error.rfind(c.english, 0), 0u) << c.what;
        }
        // The language before a scope is back after it.
        EXPECT_EQ(messageLanguage(), "en");
    }
    // What an import changed: the first in Chinese, the same again in English.
    std::vector<std::string> lines;
    {
        const MessageLanguage chinese("ja");
        lines = SaveImporter::run(b_, exportA(), kNow).lines;
    }
    // Checked with ASSERT because the indexes up to 4 below would otherwise read past the end of a
    // shorter list.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "金币：0 -> 340");
    EXPECT_EQ(lines[3], "完成的故事：0 -> 2");
    EXPECT_EQ(lines[4], "罐头：0 -> 9");
    lines = SaveImporter::run(b_, exportA(), kNow).lines;
    ASSERT_FALSE(lines.empty());
    // The first import left b with a's values, so the second finds 340 coins on both sides and
    // marks the line as unchanged.
    EXPECT_EQ(lines.front(), "coins: 340 -> 340 (unchanged)");
}

// A good file whose host part cannot be written (here its folder is a plain file) is not half
// imported: the game's store stays as it was too.
TEST_F(SaveTransferTest, AnImportThatCannotFinishChangesNothing) {
    fillA();
    const std::string file = exportA();
    { eng::Store(b_.store).setInt("coinNum", 5); }
    // A plain file where the host store's folder should be makes creating anything below it fail,
    // even for root, whom permission bits would not stop.
    spit(dir_ + "/b/not-a-folder", "");
    b_.host = dir_ + "/b/not-a-folder/host.sqlite3";
    const auto before = folderContents(dir_ + "/b");
    const SaveImporter::Result r = SaveImporter::run(b_, file, kNow);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("host"), std::string::npos) << r.error;
    EXPECT_EQ(folderContents(dir_ + "/b"), before);
    // Opened only after the folder was compared, so that opening the store cannot affect that
    // comparison.
    EXPECT_EQ(eng::Store(b_.store).getInt("coinNum"), 5);
}

TEST_F(SaveTransferTest, ImportIsRefusedWhileTheGameRuns) {
    fillA();
    const std::string file = exportA();
    { eng::Store(b_.store).setInt("coinNum", 5); }
    // Held by pointer so that the finished program can be dropped before the second import.
    auto game = std::make_unique<test::RunningProgram>(
        std::vector<std::string>{TIDEMEW_SIM_PATH, "--store", b_.store, "--host-store", b_.host,
                                 "--resources", TIDEMEW_TEST_RESOURCES, "-"});
    game->send("dump store\n");
    // Output from the store proves that the game has opened it. Without this wait the import could
    // run before the game holds anything, and succeed.
    ASSERT_TRUE(game->waitForOutput("dump: coinNum=5", 60));
    const auto before = folderContents(dir_ + "/b");
    const SaveImporter::Result held = SaveImporter::run(b_, file, kNow);
    EXPECT_FALSE(held.ok);
    EXPECT_NE(held.error.find("a game is running"), std::string::npos) << held.error;
    EXPECT_EQ(folderContents(dir_ + "/b"), before);
    // Closing the input ends the game, and finish() waits for that, so the next import meets a
    // store nobody holds.
    EXPECT_EQ(game->finish(), 0);
    game.reset();
    const SaveImporter::Result after = SaveImporter::run(b_, file, kNow);
    EXPECT_TRUE(after.ok) << after.error;
}

// What a folder holds, by name and kind, without opening anything (a FIFO would block).
std::map<std::string, std::string> kinds(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        // lstat looks at the entry itself and does not follow a symbolic link. The mode includes
        // the kind of file; the size is taken for regular files only, since for a folder it
        // depends on the file system.
        struct stat st;
        lstat(e.path().c_str(), &st);
        out[e.path().filename()] =
            std::to_string(st.st_mode) + " " + std::to_string(S_ISREG(st.st_mode) ? st.st_size : 0);
    }
    return out;
}

// The full-disk case runs in a child: a file-size limit there makes every write past it fail.
using tidemew::testing::inChild;

// An import refused for the state of the folder leaves it exactly as it was (no copy of the
// host's file kept aside) and says why in a player's words.
TEST_F(SaveTransferTest, ARefusedImportLeavesTheFolderAsItWasAndSaysWhy) {
    fillA();
    const std::string file = exportA();
    {
        eng::Store(b_.store).setInt("coinNum", 5);
        host::HostStore(b_.host).setBalance(1);
    }
    const auto before = folderContents(dir_ + "/b");
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(b_.host.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, so the
        // import's own writing to the host store has to fail.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const SaveImporter::Result r = SaveImporter::run(b_, file, kNow);
        // The other connection is rolled back and closed before the folder is compared, so that
        // its own files cannot count as a change.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("host.sqlite3 is in use by another program"), std::string::npos)
            << r.error;
        EXPECT_EQ(folderContents(dir_ + "/b"), before);
    }
    const std::string full = inChild([&] {
        // Writing past the file-size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with an error that the importer can report.
        signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes are too few for the import's files. The limit stays with a process, which is
        // why it is set in the child and not in the test program.
        struct rlimit limit = {4096, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveImporter::Result r = SaveImporter::run(b_, file, kNow);
        return r.ok ? std::string("imported") : r.error;
    });
    EXPECT_EQ(full.find("the disk is full"), 0u) << full;
    EXPECT_EQ(folderContents(dir_ + "/b"), before);
}

// Paths that are not regular files are refused with one line, and nothing is renamed, written
// or left waiting (importing a FIFO used to hang).
TEST_F(SaveTransferTest, OnlyRegularFilesAreReadReplacedOrWritten) {
    fillA();
    const std::string file = exportA();
    { eng::Store(b_.store).setInt("coinNum", 5); }
    const std::string fifo = dir_ + "/b/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir_ + "/b/folder");
    struct Case {
        const char* what;
        TransferPaths paths;
        std::string importFile;
        std::string exportTarget;
    };
    // An empty importFile marks an export case, which uses exportTarget instead. Each case puts
    // the odd path in a different role: the file read, the store, the host store or the export's
    // target.
    const Case cases[] = {
        {"importing a FIFO", b_, fifo, ""},
        {"importing a folder", b_, dir_ + "/b/folder", ""},
        {"importing into a FIFO", {fifo, b_.host}, file, ""},
        {"importing into a folder", {dir_ + "/b/folder", b_.host}, file, ""},
        {"a host store that is a FIFO", {b_.store, fifo}, file, ""},
        {"exporting onto a FIFO", b_, "", fifo},
        {"exporting from a FIFO", {fifo, b_.host}, "", dir_ + "/out.json"},
    };
    // Taken once the FIFO and the folder exist, so both must still be there, with the same kind,
    // after each case.
    const auto before = kinds(dir_ + "/b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        if (!c.importFile.empty()) {
            const SaveImporter::Result r = SaveImporter::run(c.paths, c.importFile, kNow);
            EXPECT_FALSE(r.ok);
            error = r.error;
        } else {
            const SaveExporter::Result r = SaveExporter::run(c.paths, c.exportTarget, kNow);
            EXPECT_FALSE(r.ok);
            error = r.message;
        }
        // The message has to say what the path is, not only that it could not be used.
        EXPECT_NE(error.find(" is a "), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(kinds(dir_ + "/b"), before);
        // The case that exports from a FIFO aims at this file, so not even an empty target may be
        // created.
        EXPECT_FALSE(fs::exists(dir_ + "/out.json"));
    }
}

// The smaller promises of an import: the new store keeps the old one's permissions, a second
// import is told that an import (not a game) holds the store, and a file name with control
// characters is printed escaped.
TEST_F(SaveTransferTest, AnImportKeepsTheModeNamesTheOtherImportAndEscapesNames) {
    fillA();
    const std::string file = exportA();
    { eng::Store(b_.store).setInt("coinNum", 5); }
    // The import puts a new file in the store's place, so the mode survives only if it is carried
    // over on purpose.
    ASSERT_EQ(chmod(b_.store.c_str(), 0640), 0);
    ASSERT_TRUE(SaveImporter::run(b_, file, kNow).ok);
    struct stat st;
    ASSERT_EQ(stat(b_.store.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    {
        // What an import holds while it writes: the store's lock and its new file, locked.
        const eng::StoreLock lock(b_.store);
        const int fd = open((b_.store + ".import-new").c_str(), O_RDWR | O_CREAT, 0600);
        // flock belongs to the open file, not to the process, so the importer meets this lock even
        // though it runs in the same process and opens the file again.
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        const SaveImporter::Result r = SaveImporter::run(b_, file, kNow);
        EXPECT_NE(r.error.find("another import is running"), std::string::npos) << r.error;
        // Closing the descriptor gives up the lock; the file is then removed so that the next
        // import does not find it.
        close(fd);
        unlink((b_.store + ".import-new").c_str());
    }

    // The name holds an escape character and a line break. Printed raw, the first would start a
    // terminal command that clears the screen, and the second would split the line.
    const std::string odd = dir_ + "/save\x1b[2J\n.json";
    fs::copy_file(file, odd);
    std::ostringstream out, err;
    ASSERT_EQ(importSaveCommand(b_.store, b_.host, odd, "en", out, err), 0) << err.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
    // Only the control characters are escaped: the "[2J" after the first one stays readable.
    EXPECT_NE(out.str().find("save\\x1b[2J\\x0a.json"), std::string::npos) << out.str();
}

// A save in a folder the player may not write is still exported (read as it is, nothing made
// beside it).
TEST_F(SaveTransferTest, ASaveInAReadOnlyFolderIsExported) {
    fillA();
    chmod(dir_.c_str(), 0755);  // the unprivileged player must reach the folder
    // Permission bits do not stop root. Under root, therefore, the files are handed to the
    // unprivileged user 65534, which the child then becomes.
    if (geteuid() == 0) {
        for (const auto& e : fs::directory_iterator(dir_ + "/a"))
            ASSERT_EQ(lchown(e.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown((dir_ + "/a").c_str(), 65534, 65534), 0);
    }
    const auto before = folderContents(dir_ + "/a");
    const std::string found = inChild([&]() -> std::string {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. Without setgroups the child would keep root's extra groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return "skip";
        // Done after the change of user, which works because that user owns the folder by now.
        chmod((dir_ + "/a").c_str(), 0555);
        const SaveExporter::Text t = SaveExporter::text(a_, kNow);
        if (!t.ok) return t.error;
        // fillA() stores eleven keys, so more than five rules out an export that opened the store
        // but found next to nothing. A warning also counts as a failure here.
        return t.keys > 5 && t.warning.empty()
                   ? ""
                   : "only " + std::to_string(t.keys) + " keys; " + t.warning;
    });
    // Write permission is given back before the test can end by skipping, as the cleanup must be
    // able to delete the files.
    chmod((dir_ + "/a").c_str(), 0755);
    // The child can only hand back a string, so the parent turns this word into the skip.
    if (found == "skip") GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(found, "");
    EXPECT_EQ(folderContents(dir_ + "/a"), before);
}

// Export works from any save the game can read: one whose host part is damaged gives the
// game's keys, with the host part left out and said so (on the warning and in the file's
// notes); importing that file keeps the host part it finds.
TEST_F(SaveTransferTest, ASaveWithADamagedHostPartIsExportedWithoutIt) {
    fillA();
    // Replaces the host file with text that SQLite cannot read as a database; the game's own store
    // stays intact.
    spit(a_.host, "this is no database at all, only a few bytes of text");
    const SaveExporter::Result r = SaveExporter::run(a_, dir_ + "/", kNow);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NE(r.warning.find("host"), std::string::npos) << r.warning;
    const std::string text = slurp(r.path);
    EXPECT_NE(text.find("\"notes\""), std::string::npos);
    EXPECT_EQ(text.find("\"host\""), std::string::npos);
    {
        eng::Store(b_.store).setInt("coinNum", 5);
        host::HostStore(b_.host).setBalance(4);
    }
    const SaveImporter::Result in = SaveImporter::run(b_, r.path, kNow);
    ASSERT_TRUE(in.ok) << in.error;
    EXPECT_EQ(eng::Store(b_.store).getInt("coinNum"), 340);
    // The file has no host part, so b keeps its 4 cans while its coins are replaced.
    EXPECT_EQ(host::HostStore(b_.host).balance(), 4);
}

// The window program's own options, as people type them, in the language each run speaks: the
// one asked for, else the store's, else (no store yet) the system's.
TEST(SaveCommandLine, ExportAndImportThroughThePrograms) {
    char pattern[] = "/tmp/tidemew-cli-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string game = TIDEMEW_WINDOW_PATH;
    const struct {
        const char* what;
        const char* storeLanguage;  // nullptr: the key is not in the store
        std::vector<std::string> option;
        const char* systemLanguage;  // LANG, which only a run without a store goes by
        bool english;                // the runs on the store
        bool importEnglish;          // the import into a folder without a store
    } table[] = {
        {"the store says English", "en", {}, "zh_CN.UTF-8", true, false},
        {"the store says nothing: the game's Chinese", nullptr, {}, "en_US.UTF-8", false, true},
        {"asked for English over the store's Chinese",
         "ja",
         {"--language", "en"},
         "zh_CN.UTF-8",
         true,
         true},
        {"asked for Chinese over the store's English",
         "en",
         {"--language", "ja"},
         "C",
         false,
         false},
    };
    for (const auto& c : table) {
        // Each row starts afresh. Opening the store below brings a's folder back, while b stays
        // missing, so the import there has no store to take a language from.
        fs::remove_all(dir + "/a");
        fs::remove_all(dir + "/b");
        {
            eng::Store store(dir + "/a/store.sqlite3");
            store.setInt("coinNum", 34);
            if (c.storeLanguage != nullptr) store.setText("languageStr", c.storeLanguage);
        }
        // The language of a run without a store is the system's; the others never look.
        const auto run = [&](const std::string& store, const std::string& what,
                             const std::string& file) {
            // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed from the
            // environment; a setting on the machine running the test would otherwise decide the
            // language.
            std::vector<std::string> argv = {
                "/usr/bin/env", "-u",          "LC_ALL",
                "-u",           "LC_MESSAGES", std::string("LANG=") + c.systemLanguage,
                game,           "--store",     store,
                what,           file};
            argv.insert(argv.end(), c.option.begin(), c.option.end());
            return test::runProgram(argv);
        };
        const std::string file = dir + "/moved.json";
        // From the second row on, the target already exists, left by the row before, so this also
        // needs an export to replace a regular file.
        test::ProgramOutput exported = run(dir + "/a/store.sqlite3", "--export-save", file);
        EXPECT_EQ(exported.status, 0) << c.what << exported.err;
        EXPECT_NE(exported.out.find(c.english ? "exported " : "已将"), std::string::npos)
            << c.what << exported.out;
        test::ProgramOutput imported = run(dir + "/b/store.sqlite3", "--import-save", file);
        EXPECT_EQ(imported.status, 0) << c.what << imported.err;
        // This run goes by the system unless an option is given: in the first row the export
        // speaks English, from the store, while the import speaks Chinese, from LANG.
        EXPECT_NE(imported.out.find(c.importEnglish ? "coins: 0 -> 34" : "金币：0 -> 34"),
                  std::string::npos)
            << c.what << imported.out;
        // Valid JSON that holds nothing of a save, so the refusal comes from the save format and
        // not from the JSON reader.
        spit(file, "{}");
        test::ProgramOutput refused = run(dir + "/a/store.sqlite3", "--import-save", file);
        EXPECT_EQ(refused.status, 1) << c.what;
        EXPECT_EQ(refused.out, "") << c.what;
        // A refusal is a single line on the error output, with nothing on the standard output, so
        // scripts can tell the two apart.
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        const char* said = c.english
                               ? "tidemew: import refused, nothing changed: not a Tidemew save"
                               : "tidemew: 无法导入，什么都没有改变：不是Tidemew的存档";
        EXPECT_NE(refused.err.find(said), std::string::npos) << c.what << refused.err;
    }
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
            // The line break, the two spaces before and the space after tie the match to an
            // option's own line: "--store" is not found inside "--host-store" or in the middle of
            // a sentence.
            EXPECT_NE(help.out.find("\n  " + option + " "), std::string::npos)
                << c.program << " " << option;
        }
        test::ProgramOutput version = test::runProgram({c.program, "--version"});
        EXPECT_EQ(version.status, 0) << c.program;
        EXPECT_NE(version.out.find(" 1."), std::string::npos) << version.out;
        test::ProgramOutput bad = test::runProgram({c.program, "--no-such-option"});
        // A wrong option ends with 2, which keeps it apart from the 1 of a refused import.
        EXPECT_EQ(bad.status, 2) << c.program;
        EXPECT_NE(bad.err.find("usage:"), std::string::npos) << c.program;
    }
}

}  // namespace
}  // namespace tidemew::transfer
