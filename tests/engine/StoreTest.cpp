/*
 * Runs eng::Store against real SQLite files in a temporary folder made for each test. A typical
 * case writes through one Store, lets it close, and reads back through a second Store or a plain
 * SQLite connection, so the check is of the disk and not of memory. Faults are produced for real,
 * with killed processes, damaged bytes, permissions, size limits and foreign locks, and the log
 * lines, notices and leftover files are then compared. Cases that depend on permissions run in a
 * forked child without root rights, which reports over a pipe.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "engine/Observer.h"
#include "engine/Store.h"
#include "engine/StoreLock.h"

namespace fs = std::filesystem;

namespace {

// Keeps one entry per message, so a test can check that a fault is reported once and not again at
// every commit. It is declared before the store that gets its address, and so outlives it.
struct LogRecorder : eng::Observer {
    std::vector<std::string> lines;
    void onLog(const std::string& text) override { lines.push_back(text); }
};

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it needs a writable array and not a
        // string literal.
        char pattern[] = "/tmp/tidemew-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/store.sqlite3";
    }
    // Takes the database with everything beside it: log, lock file and copies moved aside.
    void TearDown() override { fs::remove_all(dir_); }

    // Returns full paths, though the prefix is matched against the file name alone. In the sorted
    // result a database comes before its own "-wal" and "-shm" files, because a shorter name sorts
    // ahead of its extensions.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            // Searching backwards from position 0 can match only at the start of the name.
            if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir_;
    std::string path_;
};

// A file that cannot be opened reads as an empty string, so a comparison with expected bytes fails
// instead of throwing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Asks SQLite itself (not the store) about the file.
std::string pragmaResult(const std::string& path, const char* pragma) {
    sqlite3* db = nullptr;
    // Without the create flag a missing database is an error and is not silently made. SQLite can
    // hand out a handle even when opening fails, so it is closed on that path too.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    sqlite3_stmt* st = nullptr;
    std::string result = "no result";
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The column text belongs to the statement, so it has to be copied into result before this
    // call.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

struct IntCase {
    const char* key;
    int32_t value;
};
const IntCase kInts[] = {
    {"zero", 0}, {"one", 1}, {"negative", -42}, {"max", INT32_MAX}, {"min", INT32_MIN}};

struct TextCase {
    const char* key;
    const char* value;
};
// Quotes, statement ends, LIKE wildcards and a line break would change the meaning of SQL built by
// pasting text together; they survive only if keys and values are bound. No key repeats one of
// kInts, so the row counts simply add up.
const TextCase kTexts[] = {
    {"empty", ""},
    {"fishInfoStr", "0=0+12=3+0=0"},
    {"jp", "猫が釣りをする\n二行目"},
    {"quote'key", "it's \"quoted\""},
    {"x'); DROP TABLE kv; --", "'; DELETE FROM kv; --"},
    {"percent%_underscore", "%_*?"},
    {"", "empty key"},
};

TEST_F(StoreTest, ValuesAndOddKeysSurviveReopenVerbatim) {
    {
        // No commit is called: closing the store at the end of the block has to write the values.
        // It also releases the store for the one opened next.
        eng::Store s(path_);
        ASSERT_TRUE(s.isOpen());
        for (const auto& c : kInts) s.setInt(c.key, c.value);
        for (const auto& c : kTexts) s.setText(c.key, c.value);
    }
    eng::Store s(path_);
    ASSERT_TRUE(s.isOpen());
    for (const auto& c : kInts) EXPECT_EQ(s.getInt(c.key), c.value) << c.key;
    for (const auto& c : kTexts) EXPECT_EQ(s.getText(c.key), c.value) << c.key;
    // 5 integers and 7 texts make 12 rows, counted by the store and then by SQLite itself, so a
    // key that overwrote another or a stray row would show.
    EXPECT_EQ(s.all().size(), std::size(kInts) + std::size(kTexts));
    EXPECT_EQ(pragmaResult(path_, "SELECT count(*) FROM kv"),
              std::to_string(std::size(kInts) + std::size(kTexts)));
}

// Absence is not an error, and these getters cannot tell it from a stored 0 or an empty text.
TEST_F(StoreTest, MissingKeysReadAsZeroAndEmpty) {
    eng::Store s(path_);
    s.setInt("present", 5);
    EXPECT_EQ(s.getInt("absent"), 0);
    EXPECT_EQ(s.getText("absent"), "");
    EXPECT_EQ(s.getInt("Present"), 0);  // keys are case sensitive
}

TEST_F(StoreTest, LastSetWinsAcrossKinds) {
    {
        eng::Store s(path_);
        // A key has one value whatever its kind: "a" goes from integer to text and "b" the other
        // way, and no trace of the first kind may come back after reopening.
        s.setInt("a", 7);
        s.setText("a", "seven");
        s.setText("b", "x");
        s.setInt("b", -3);
        s.setInt("c", 1);
        s.setInt("c", 2);
    }
    eng::Store s(path_);
    EXPECT_EQ(s.getText("a"), "seven");
    EXPECT_EQ(s.getInt("b"), -3);
    // An integer read as text comes back in decimal.
    EXPECT_EQ(s.getText("b"), "-3");
    EXPECT_EQ(s.getInt("c"), 2);
}

TEST_F(StoreTest, DumpIsSortedWithIntegersInDecimal) {
    eng::Store s(path_);
    // The keys are set in the order b, a, c, so a dump in insertion order would fail. Nothing is
    // committed first: the dump has to include values just set.
    s.setText("b", "text");
    s.setInt("a", -12);
    s.setInt("c", 300);
    std::vector<std::pair<std::string, std::string>> want = {
        {"a", "-12"}, {"b", "text"}, {"c", "300"}};
    EXPECT_EQ(s.all(), want);
}

// A text written by hand that is a plain integer still reads as that integer.
TEST_F(StoreTest, NumericTextReadsAsInteger) {
    eng::Store s(path_);
    // The struct is used back to front here: key holds the expected integer and value the text to
    // store. The whole text must be a number that fits: "12abc" gives 0 and not 12, and
    // 99999999999 is beyond 32 bits and gives 0 too.
    const TextCase cases[] = {{"12", "12"},   {"-5", "-5"}, {"0", "abc"},
                              {"0", "12abc"}, {"0", ""},    {"0", "99999999999"}};
    for (const auto& c : cases) {
        s.setText("k", c.value);
        EXPECT_EQ(s.getInt("k"), std::atoi(c.key)) << '"' << c.value << '"';
    }
}

// The process is killed after a commit and a few more sets: the commit is whole, the sets of
// the step that never returned are not there at all.
TEST_F(StoreTest, AKillLeavesEveryCommitWholeAndNothingOfTheUnfinishedStep) {
    const int kKeys = 200;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The store is opened after the fork, so the child alone owns the SQLite connection, which
        // must not be carried across a fork.
        eng::Store s(path_);
        for (int i = 0; i < kKeys; ++i) s.setInt("n" + std::to_string(i), i * 3);
        s.setText("last", "committed just before the kill");
        s.commit();
        // These two sets are still pending when SIGKILL arrives. That signal cannot be caught and
        // no destructor runs, so n0 must read 0 * 3 = 0 afterwards and not -1.
        s.setInt("n0", -1);
        s.setText("late", "set, never committed");
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Makes sure the child died by the kill; if it had ended earlier for another reason, the
    // checks below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Asked before a new Store opens the file, so SQLite judges what the kill left behind.
    EXPECT_EQ(pragmaResult(path_, "PRAGMA integrity_check"), "ok");
    eng::Store s(path_);
    ASSERT_TRUE(s.isOpen());
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(s.getInt("n" + std::to_string(i)), i * 3) << i;
    EXPECT_EQ(s.getText("last"), "committed just before the kill");
    EXPECT_EQ(s.getText("late"), "");
    // An interrupted run must not be taken for corruption.
    EXPECT_TRUE(filesStartingWith("store.sqlite3.corrupt").empty());
}

// A set to the value a key already holds writes nothing (a launch that changes nothing leaves
// the file alone); a value the file does not hold exactly, in kind or in range, is written.
TEST_F(StoreTest, ASetToTheValueAlreadyHeldWritesNothing) {
    {
        eng::Store s(path_);
        s.setInt("coins", 40);
        s.setText("slots", "1=2+0=0");
    }
    // Plants two rows that the store would not write for these values itself: an integer beyond 32
    // bits, and the digit 5 held as text. The store is closed by now, so the next one reads them
    // fresh.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO kv VALUES ('big', 5000000000, NULL), ('digits', NULL, '5')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // In WAL mode a commit that changes something appends to the "-wal" file, so an unchanged size
    // means nothing was written. A missing log counts as 0 bytes.
    auto logBytes = [&] {
        std::error_code ec;
        const auto n = fs::file_size(path_ + "-wal", ec);
        return ec ? 0 : n;
    };
    eng::Store s(path_);
    ASSERT_TRUE(s.isOpen());
    s.setInt("coins", 40);
    s.setText("slots", "1=2+0=0");
    s.setInt("big", INT32_MAX);  // what it reads as, not what the file holds
    s.commit();
    // 5000000000 was read as 2147483647, so comparing with the reading alone would have skipped
    // this write and left the larger number in the file.
    EXPECT_EQ(pragmaResult(path_, "SELECT ivalue FROM kv WHERE key = 'big'"), "2147483647");
    const auto afterOneChange = logBytes();
    EXPECT_GT(afterOneChange, 0u);
    // Now the file holds exactly these values, so repeating the sets must leave the log at the
    // same size.
    s.setInt("coins", 40);
    s.setInt("big", INT32_MAX);
    s.commit();
    EXPECT_EQ(logBytes(), afterOneChange);

    struct Change {
        std::function<void()> set;
        const char* query;
        const char* want;
    };
    // The first three would be lost if a set were compared with what the getters return: "digits"
    // already reads as 5, "coins" already reads as the text 40, and a missing key already reads as
    // 0. Each must still reach the file in the right column, with the other column cleared in the
    // first case.
    const Change changes[] = {
        {[&] { s.setInt("digits", 5); },
         "SELECT typeof(ivalue) || typeof(tvalue) FROM kv WHERE key = 'digits'", "integernull"},
        {[&] { s.setText("coins", "40"); }, "SELECT typeof(tvalue) FROM kv WHERE key = 'coins'",
         "text"},
        {[&] { s.setInt("absent", 0); }, "SELECT count(*) FROM kv WHERE key = 'absent'", "1"},
        {[&] { s.setText("slots", "1=2+0=1"); }, "SELECT tvalue FROM kv WHERE key = 'slots'",
         "1=2+0=1"},
    };
    for (const Change& c : changes) {
        c.set();
        // The query runs on another connection, which sees committed data only.
        s.commit();
        EXPECT_EQ(pragmaResult(path_, c.query), c.want) << c.query;
    }
}

// After a checkpoint the database file alone holds every value, without its write-ahead log.
TEST_F(StoreTest, CheckpointPutsEverythingIntoTheDatabaseFile) {
    eng::Store s(path_);
    s.setInt("coins", 1234);
    s.setText("name", "タマ");
    // The store stays open while the file is copied, so it is this call, and not the closing, that
    // has to empty the log into the database.
    s.checkpoint();
    // Under its new name the copy has no log beside it, so anything still held in the log would be
    // absent from it.
    std::string copy = dir_ + "/copy.sqlite3";
    fs::copy_file(path_, copy);
    eng::Store fromCopy(copy);
    EXPECT_EQ(fromCopy.getInt("coins"), 1234);
    EXPECT_EQ(fromCopy.getText("name"), "タマ");
}

TEST_F(StoreTest, WalModeWithOneTable) {
    {
        eng::Store s(path_);
        s.setInt("k", 1);
    }
    // The journal mode is stored in the database file, so a separate connection can see it.
    EXPECT_EQ(pragmaResult(path_, "PRAGMA journal_mode"), "wal");
    // The names are joined with commas, so a second table would give a longer string than "kv".
    EXPECT_EQ(
        pragmaResult(path_, "SELECT group_concat(name) FROM sqlite_master WHERE type='table'"),
        "kv");
}

TEST_F(StoreTest, CreatesMissingParentFolders) {
    // None of a, b and c exists yet, so all three levels have to be made before SQLite can create
    // the file.
    std::string deep = dir_ + "/a/b/c/store.sqlite3";
    {
        eng::Store s(deep);
        ASSERT_TRUE(s.isOpen());
        s.setInt("k", 9);
    }
    eng::Store s(deep);
    EXPECT_EQ(s.getInt("k"), 9);
}

// The bytes are the same on every run, so the copy moved aside can be compared exactly. They start
// 7, 138, 18, which is not how a SQLite file begins.
std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    return bytes;
}

// A real database whose table pages were overwritten: the header is intact, the content not.
std::string damagedDatabase(const std::string& scratch) {
    {
        eng::Store s(scratch);
        // 500 rows with 40-byte values come to over 20000 bytes, so the table reaches well beyond
        // the part left intact below.
        for (int i = 0; i < 500; ++i) s.setText("key" + std::to_string(i), std::string(40, 'v'));
        s.flush();
    }
    std::string bytes = readFile(scratch);
    // The first 4112 bytes, with the file header among them, stay as they were; from there every
    // seventh byte is replaced. The file therefore still looks like a database until its pages are
    // read.
    for (size_t i = 4096 + 16; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

TEST_F(StoreTest, UnusableFileIsMovedAsideIntactAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"garbage", garbage()},
                          {"damaged pages", damagedDatabase(dir_ + "/scratch.sqlite3")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, so that the counts below belong to this case alone.
        fs::remove(path_);
        for (const auto& f : filesStartingWith("store.sqlite3.corrupt")) fs::remove(f);
        writeFile(path_, c.bytes);
        // The log has to move together with its database: left in place, it would sit beside the
        // fresh database under the name SQLite looks for.
        writeFile(path_ + "-wal", "not a wal");
        LogRecorder log;
        {
            eng::Store s(path_, &log);
            ASSERT_TRUE(s.isOpen());
            EXPECT_TRUE(s.all().empty());
            s.setInt("fresh", 1);
        }
        ASSERT_EQ(log.lines.size(), 1u);
        std::vector<std::string> aside = filesStartingWith("store.sqlite3.corrupt-");
        ASSERT_GE(aside.size(), 2u);  // the database and its log, both kept (and maybe -shm)
        const std::string& db = aside[0];
        // Named with a date and time a player can read: store.sqlite3.corrupt-YYYYMMDD-HHMMSS.
        EXPECT_TRUE(std::regex_match(fs::path(db).filename().string(),
                                     std::regex(R"(store\.sqlite3\.corrupt-20\d{6}-\d{6})")))
            << db;
        // The old file is kept byte for byte, so whatever can be rescued from it is still there.
        EXPECT_EQ(readFile(db), c.bytes);
        EXPECT_EQ(readFile(db + "-wal"), "not a wal");
        EXPECT_NE(log.lines[0].find(db), std::string::npos) << log.lines[0];
        // The replacement must be a sound store: it opens with its value and adds no second log
        // line.
        eng::Store again(path_, &log);
        EXPECT_EQ(again.getInt("fresh"), 1);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(StoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    LogRecorder log;
    // The rounds can fall within the same second, when the times in the names are equal, so the
    // names need something more to stay apart.
    for (int round = 0; round < 3; ++round) {
        writeFile(path_, "garbage round " + std::to_string(round) + std::string(600, 'x'));
        eng::Store s(path_, &log);
        ASSERT_TRUE(s.isOpen());
    }
    std::vector<std::string> aside;
    for (const auto& f : filesStartingWith("store.sqlite3.corrupt-"))
        if (f.find("-wal") == std::string::npos && f.find("-shm") == std::string::npos)
            aside.push_back(f);
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    for (const auto& f : aside) contents.insert(readFile(f));
    // The round number makes each file's bytes different, so three distinct contents mean no copy
    // replaced another.
    EXPECT_EQ(contents.size(), 3u);
    EXPECT_EQ(log.lines.size(), 3u);
}

// Something that is not a file at all stands where the store should be.
// No file can exist below a regular file: the game still runs, keeping values in memory.
TEST_F(StoreTest, WithNowhereToWriteValuesLiveInMemory) {
    writeFile(dir_ + "/plain", "x");
    LogRecorder log;
    eng::Store s(dir_ + "/plain/store.sqlite3", &log);
    EXPECT_FALSE(s.isOpen());
    // Having nowhere to write is not a refusal: the text stays empty and the game goes on with
    // values in memory.
    EXPECT_EQ(s.refusal(), "");
    s.setInt("coins", 5);
    s.setText("name", "tama");
    // The flush has nowhere to put the values and must still leave them readable. Opening and
    // flushing together produce a single log line.
    s.flush();
    EXPECT_EQ(s.getInt("coins"), 5);
    EXPECT_EQ(s.getText("name"), "tama");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(readFile(dir_ + "/plain"), "x");
}

// A healthy store that another program holds locked is never mistaken for a corrupt one.
TEST_F(StoreTest, LockedStoreIsLeftInPlace) {
    {
        eng::Store s(path_);
        s.setInt("kept", 3);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode keeps
    // them out entirely, so the store cannot even be opened.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    LogRecorder log;
    {
        eng::Store s(path_, &log);
        EXPECT_FALSE(s.isOpen());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the COMMIT does not give up the file lock; closing the connection
    // does, which lets the last line read the value.
    sqlite3_close(other);
    EXPECT_TRUE(filesStartingWith("store.sqlite3.corrupt").empty());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(eng::Store(path_).getInt("kept"), 3);
}

// --- files that cannot be read or written, as an unprivileged player meets them ---

constexpr const char* kNoUnprivilegedUser = "cannot become an unprivileged user";

// Runs `body` in a child process (as the unprivileged user "nobody" when the test runs as
// root, so that permissions hold) and returns what it found wrong, "" when nothing.
std::string inChild(const std::string& dir, const std::function<std::string()>& body) {
    // The pipe brings the child's findings back, since a gtest failure recorded in the child would
    // be lost with its memory.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(pipeFds[0]);
        std::string found;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. If a step fails the body is not run, and the callers skip the test on this text.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            found = kNoUnprivilegedUser;
        if (found.empty()) found = body();
        if (write(pipeFds[1], found.data(), found.size()) < 0) _exit(2);
        // Ends the child on the spot. Returning instead would let it carry on with the parent's
        // test and delete the folder the parent still needs.
        _exit(0);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the data.
    close(pipeFds[1]);
    std::string found;
    char buf[512];
    // Everything is read before waitpid, so a child with a long report cannot block on a full pipe
    // while the parent waits for it.
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) found.append(buf, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the child died: " + found;
    (void)dir;
    return found;
}

// Only the owner may change a file's mode, so the unprivileged child has to own the files in order
// to block and unblock them. Without root the child keeps the parent's user, and nothing needs to
// change hands.
void giveToNobody(const std::string& dir) {
    if (geteuid() != 0) return;
    // lchown changes a link itself and not what it points to.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        lchown(e.path().c_str(), 65534, 65534);
    lchown(dir.c_str(), 65534, 65534);
}

struct NoticeRecorder {
    std::vector<std::pair<eng::StoreNotice, std::string>> seen;
    void attach(eng::Store& s) {
        // The handler keeps a pointer to this recorder, so the recorder must outlive the store.
        // The caller declares it outside the store's block for that reason.
        s.setNoticeHandler(
            [this](eng::StoreNotice n, const std::string& d) { seen.emplace_back(n, d); });
    }
    // Told once which fault stops the saving and, when it ends, once that it works again.
    bool toldOnce(eng::StoreNotice fault, bool again) const {
        // The size is tested first, so seen[0] is not touched when no notice came. A repeated
        // notice fails here as well.
        if (seen.size() != (again ? 2u : 1u) || seen[0].first != fault) return false;
        return !again || seen[1].first == eng::StoreNotice::SavingAgain;
    }
};

void limitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);  // as the programs do: a size limit is a write error
    // Only the soft limit is lowered. The hard limit stays unlimited, because a process without
    // root rights could not raise it again to lift the blockage.
    struct rlimit r = {bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &r);
}

// One way to stop the saving and its reverse. Both run inside the child, so a size limit ends with
// that process and does not reach the other tests.
struct Blockage {
    const char* what;
    std::function<void(const std::string& dir, const std::string& path)> block;
    std::function<void(const std::string& dir, const std::string& path)> unblock;
    bool readable;  // what the save holds can still be read while blocked
    eng::StoreNotice told;
};

// A save that cannot be read or written is never moved aside or replaced: the player is told
// once, the game plays on in memory, and once the file can be written again the next commit
// saves what was kept (unless the file could not even be read: then it stays as it was).
TEST_F(StoreTest, AFileThatCannotBeReadOrWrittenIsLeftAloneAndSavedLater) {
    const Blockage cases[] = {
        {"unreadable file", [](auto&, auto& p) { chmod(p.c_str(), 0); },
         [](auto&, auto& p) { chmod(p.c_str(), 0644); }, false, eng::StoreNotice::Unreadable},
        {"read-only folder", [](auto& d, auto&) { chmod(d.c_str(), 0555); },
         [](auto& d, auto&) { chmod(d.c_str(), 0755); }, true, eng::StoreNotice::ReadOnly},
        {"read-only file", [](auto&, auto& p) { chmod(p.c_str(), 0444); },
         [](auto&, auto& p) { chmod(p.c_str(), 0644); }, true, eng::StoreNotice::ReadOnly},
        {"full disk (a file-size limit)", [](auto&, auto& p) { limitFileSize(fs::file_size(p)); },
         [](auto&, auto&) { limitFileSize(RLIM_INFINITY); }, true, eng::StoreNotice::DiskFull},
    };
    for (const Blockage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so modes and owners changed by the case before do
        // not carry over.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            eng::Store s(path_);
            s.setInt("coins", 34);
        }
        // Taken after the store has closed, for comparison with the file that must stay untouched.
        const std::string saved = readFile(path_);
        giveToNobody(dir_);
        std::string found = inChild(dir_, [&]() -> std::string {
            c.block(dir_, path_);
            NoticeRecorder notices;
            std::string why;
            {
                eng::Store s(path_, nullptr);
                notices.attach(s);
                // An unreadable save gives 0, as for a missing key; in the other cases the saved
                // 34 must still come through.
                if (s.getInt("coins") != (c.readable ? 34 : 0)) why += "read wrong coins; ";
                s.setInt("coins", 63);
                s.commit();
                if (s.isSaving()) why += "claims to be saving; ";
                if (s.getInt("coins") != 63) why += "lost the value in memory; ";
                c.unblock(dir_, path_);
                // With the blockage gone, this call has to try again and write the kept 63, but
                // only where the save could be read at the start. An unreadable one gets its
                // single notice and no SavingAgain.
                s.checkpoint();
                if (!notices.toldOnce(c.told, c.readable))
                    why += "not told once which fault stops the saving and once that it ended; ";
            }
            // Checked after the store has closed, so a removal during closing would be noticed
            // too.
            if (!std::filesystem::exists(path_)) why += "the save is gone; ";
            return why;
        });
        if (found == kNoUnprivilegedUser) GTEST_SKIP() << found << ": permissions do not bind root";
        EXPECT_EQ(found, "");
        EXPECT_TRUE(filesStartingWith("store.sqlite3.corrupt").empty());
        // Gives the owner full access again in case the child stopped before unblocking, so the
        // reopening and the cleanup can work.
        fs::permissions(dir_, fs::perms::owner_all);
        eng::Store after(path_);
        // 63 shows that the kept value was saved later. For the unreadable file the old 34 stays,
        // since overwriting it would destroy a save nobody had read.
        EXPECT_EQ(after.getInt("coins"), c.readable ? 63 : 34);
        if (!c.readable) {
            EXPECT_EQ(readFile(path_), saved);
        }
    }
}

// Another running game holds the store: it is neither read nor written, and a kill -9 of that
// game leaves no lock behind.
TEST_F(StoreTest, AStoreHeldByAnotherProcessIsLeftAloneUntilThatProcessDies) {
    {
        eng::Store s(path_);
        s.setInt("coins", 34);
    }
    // The child sends one byte once its store is open, and the parent waits for it. Without this
    // the parent might open the store first and become the holder itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        eng::Store s(path_);
        if (write(ready[1], "x", 1) != 1) _exit(2);
        // Keeps the store open until the signal arrives.
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    {
        LogRecorder log;
        eng::Store second(path_, &log);
        EXPECT_TRUE(second.lockedElsewhere());
        EXPECT_FALSE(second.isSaving());
        // 0 and not 34: the held file is not read at all.
        EXPECT_EQ(second.getInt("coins"), 0);
        second.setInt("coins", 5);
        // The 5 must not reach the file; the 34 read at the end of the test shows that it did not.
        second.checkpoint();
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // SIGKILL leaves the holder no chance to clean up, so the lock has to vanish with its process.
    // The waitpid makes sure the process is gone before the store is opened again.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    eng::Store after(path_);
    EXPECT_FALSE(after.lockedElsewhere());
    EXPECT_EQ(after.getInt("coins"), 34);
}

// Another program holds a write transaction: commits wait only briefly, nothing is lost, and
// what waited is written once the lock is gone.
TEST_F(StoreTest, AWriteLockOfAnotherProgramDelaysTheCommitWithoutLosingIt) {
    {
        eng::Store s(path_);
        s.setInt("coins", 34);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // Takes the write lock only. In WAL mode readers carry on, so the store below opens and reads
    // 34 while its commits cannot get through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogRecorder log;
    eng::Store s(path_, &log);
    EXPECT_EQ(s.getInt("coins"), 34);
    for (int i = 0; i < 28; ++i) s.setInt("k" + std::to_string(i), i);
    s.setInt("coins", 63);
    // Both calls meet the lock and have to return with the changes still pending.
    s.commit();
    s.flush();
    EXPECT_EQ(pragmaResult(path_, "SELECT ivalue FROM kv WHERE key = 'coins'"), "34");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is gone, so this writes the whole waiting batch: 28 new keys and "coins" make the
    // 29 rows counted below.
    s.checkpoint();
    EXPECT_EQ(pragmaResult(path_, "SELECT ivalue FROM kv WHERE key = 'coins'"), "63");
    EXPECT_EQ(pragmaResult(path_, "SELECT count(*) FROM kv"), "29");
    EXPECT_EQ(log.lines.size(), 2u);  // busy, then saving again
}

// What is in a folder, with each entry's kind, size and modification time.
std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        // lstat describes a link itself, so a link replaced by a file would show up as a different
        // mode.
        struct stat st;
        lstat(e.path().c_str(), &st);
        out.push_back(e.path().filename().string() + " " + std::to_string(st.st_mode) + " " +
                      std::to_string(S_ISREG(st.st_mode) ? st.st_size : 0) + " " +
                      std::to_string(st.st_mtime));
    }
    // Directory iteration has no fixed order, and two listings are compared as they stand.
    std::sort(out.begin(), out.end());
    return out;
}

// Binding creates the entry in the folder, and it stays there after the descriptor is closed.
void makeSocket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    close(fd);
}

// A store path that is not a regular file, or a lock that cannot be taken, is refused: nothing
// is read, renamed, written or created, and the game is told why in one line.
TEST_F(StoreTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dir, const std::string& path)> plant;
    };
    const Case cases[] = {
        {"a folder", [](auto&, auto& p) { fs::create_directories(p + "/inside"); }},
        {"a FIFO", [](auto&, auto& p) { mkfifo(p.c_str(), 0644); }},
        {"a socket", [](auto&, auto& p) { makeSocket(p); }},
        {"a link to a device", [](auto&, auto& p) { fs::create_symlink("/dev/null", p); }},
        {"a link planted at the lock's name",
         [](auto& d, auto& p) {
             // Opening the lock through this link would reach a file that has nothing to do with
             // the store, so its content is checked as well at the end.
             writeFile(d + "/elsewhere", "x");
             fs::create_symlink(d + "/elsewhere", p + ".lock");
         }},
        {"a folder at the lock's name", [](auto&, auto& p) { fs::create_directory(p + ".lock"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.plant(dir_, path_);
        // Listed after the planting and compared once the store has closed, so a file created,
        // renamed or removed at any point in between shows.
        const std::vector<std::string> before = listing(dir_);
        LogRecorder log;
        {
            eng::Store s(path_, &log);
            EXPECT_FALSE(s.refusal().empty());
            EXPECT_EQ(s.refusal().find('\n'), std::string::npos);
            EXPECT_FALSE(s.isSaving());
            // Gives the checkpoint and the closing something to write, so a store that ignored its
            // own refusal would be caught.
            s.setInt("coins", 5);
            s.checkpoint();
        }
        EXPECT_EQ(listing(dir_), before);
        // The listing holds sizes and whole seconds, so a quick rewrite of the same length would
        // slip through it; the content is compared too.
        if (fs::exists(dir_ + "/elsewhere")) {
            EXPECT_EQ(readFile(dir_ + "/elsewhere"), "x");
        }
    }
}

// In a read-only folder no lock file can be made: the store file itself is locked, so a second
// game is still kept off it.
TEST_F(StoreTest, AReadOnlyFolderStillKeepsASecondGameOff) {
    for (bool withStore : {true, false}) {
        SCOPED_TRACE(withStore ? "a store in the folder" : "no store yet");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (withStore) {
            eng::Store s(path_);
            s.setInt("coins", 34);
        }
        // The first store may have left its lock file. It has to go, or the read-only folder would
        // still contain one to lock.
        fs::remove(path_ + ".lock");
        giveToNobody(dir_);
        std::string found = inChild(dir_, [&]() -> std::string {
            chmod(dir_.c_str(), 0555);
            LogRecorder log;
            eng::Store first(path_, &log);
            // Two stores in one process stand for two games, so the second has to be kept out even
            // by a holder in its own process.
            eng::Store second(path_, &log);
            std::string why;
            if (!first.refusal().empty()) why += "the first game was refused: " + first.refusal();
            if (withStore && first.getInt("coins") != 34) why += "the first game read nothing; ";
            if (!second.lockedElsewhere()) why += "a second game ran beside the first; ";
            return why;
        });
        if (found == kNoUnprivilegedUser) GTEST_SKIP() << found << ": permissions do not bind root";
        EXPECT_EQ(found, "");
        fs::permissions(dir_, fs::perms::owner_all);
    }
}

TEST(StorePaths, ControlCharactersAreShownEscaped) {
    // The backslash is escaped as well, so a name that really contains the characters \x1b cannot
    // be mistaken for an escaped control character. Chinese text and spaces, in the next line,
    // pass unchanged.
    EXPECT_EQ(eng::printablePath("/tmp/a\x1b[2Jb\n\\c"), "/tmp/a\\x1b[2Jb\\x0a\\x5cc");
    EXPECT_EQ(eng::printablePath("/tmp/存档 1"), "/tmp/存档 1");
}

TEST(StoreDefaultDir, FollowsXdgDataHome) {
    // The values are copied into strings, because the pointers from getenv may no longer hold
    // after setenv.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome != nullptr ? oldHome : "";
    struct Case {
        const char* xdg;  // null = unset
        const char* home;
        const char* want;
    };
    // A relative XDG_DATA_HOME is ignored just like an unset one, so the data folder does not
    // depend on the directory the game is started from.
    const Case cases[] = {{"/data/x", "/home/u", "/data/x/tidemew"},
                          {nullptr, "/home/u", "/home/u/.local/share/tidemew"},
                          {"", "/home/u", "/home/u/.local/share/tidemew"},
                          {"relative/dir", "/home/u", "/home/u/.local/share/tidemew"}};
    for (const Case& c : cases) {
        if (c.xdg != nullptr)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(eng::defaultDataDir(), c.want) << (c.xdg ? c.xdg : "(unset)");
    }
    // A variable that was unset is unset again and not left empty, so later tests see the
    // environment as it was.
    if (oldXdg != nullptr)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome != nullptr) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
