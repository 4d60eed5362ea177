// The host's store by the game store's rules: a damaged file is moved aside and said so, a file
// that cannot be read or written is never moved and the player is told, a second game on it
// writes nothing, and the balance never silently resets.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "host/HostStore.h"
#include "support/InChild.h"

namespace tidemew::host {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so two results can be compared as file images. A file
// that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before the caller goes on.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes to SQLite directly, past HostStore, to put contents on disk that the store itself would not
// write. Opening creates the file if it is gone, which the "another shape" case needs after
// removing it.
void sql(const std::string& path, const char* statements) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Collects what a store reports. Both callbacks capture this, so a Seen has to be declared before
// its store, outlive it and stay at the same address.
struct Seen {
    std::vector<std::string> logs;
    std::vector<std::pair<eng::StoreNotice, std::string>> notices;
    HostStore::LogFn logger() {
        return [this](const std::string& line) { logs.push_back(line); };
    }
    // A handler can be set only once the store exists, while the logger goes into the constructor.
    // A notice raised during construction therefore has to be kept until this call for the tests
    // to see it.
    void attach(HostStore& s) {
        s.setNoticeHandler(
            [this](eng::StoreNotice n, const std::string& d) { notices.emplace_back(n, d); });
    }
};

class HostStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tidemew-hoststore-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/host.sqlite3";
    }
    void TearDown() override {
        // A child that died midway may have left the folder at 0555, and the entries of a folder
        // without write permission cannot be deleted.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    // A healthy store holding a balance of 12.
    void saveBalance() {
        Seen seen;
        // The store goes out of scope on return, so no store from here is alive when a test
        // damages or reopens the file.
        HostStore s(path_, seen.logger());
        s.setBalance(12);
    }
    // SQLite's -wal and -shm companions are left out, so that one database moved aside counts as
    // one entry even if they were moved with it.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                out.push_back(e.path().string());
        }
        return out;
    }
    std::string dir_;
    std::string path_;
};

TEST_F(HostStoreTest, ADamagedFileIsMovedAsideAndSaidSo) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        const char* log = nullptr;  // a write-ahead log left beside the damaged file
    };
    // Pages past the first overwritten: the file opens, and fails only its check.
    const auto damagePages = [](const std::string& p) {
        sql(p, "INSERT INTO events(kind, detail) VALUES('pad', hex(zeroblob(20000)))");
        std::string bytes = readFile(p);
        for (size_t i = 4096 + 16; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
        writeFile(p, bytes);
    };
    const Case cases[] = {
        {"truncated", [](const std::string& p) { writeFile(p, readFile(p).substr(0, 100)); }},
        // Closing the connection that found the damage must not fold the log into the file
        // and delete it: both are kept aside as they were.
        {"damaged pages, with a log beside it", damagePages, "not a wal"},
        {"garbage", [](const std::string& p) { writeFile(p, std::string(8192, '\x5a')); }},
        {"tables of another shape",
         [](const std::string& p) {
             fs::remove(p);
             sql(p,
                 "CREATE TABLE state(key TEXT, amount TEXT); INSERT INTO state VALUES('b', 'x')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        saveBalance();
        c.damage(path_);
        if (c.log != nullptr) writeFile(path_ + "-wal", c.log);
        const std::string damaged = readFile(path_);
        Seen seen;
        {
            HostStore s(path_, seen.logger());
            seen.attach(s);
            EXPECT_TRUE(s.isPersistent());
            EXPECT_EQ(s.balance(), 0);
            s.setBalance(7);
        }
        std::vector<std::string> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), damaged);
        if (c.log != nullptr) {
            EXPECT_EQ(readFile(aside[0] + "-wal"), c.log);
        }
        ASSERT_EQ(seen.notices.size(), 1u);
        EXPECT_EQ(seen.notices[0].first, eng::StoreNotice::MovedAside);
        EXPECT_EQ(seen.notices[0].second, aside[0]);
        EXPECT_EQ(HostStore(path_, seen.logger()).balance(), 7);  // the fresh one keeps changes
    }
}

// Doubles as a marker: inChild sends this text back as its finding, and the caller compares the
// whole string with it to skip the test instead of failing it.
constexpr const char* kNoUnprivilegedUser = "cannot become an unprivileged user";

// Runs `body` in a child (as "nobody" when the test runs as root, so permissions hold); the
// child reports what it found wrong.
std::string inChild(const std::function<std::string()>& body) {
    return tidemew::testing::inChild([&body] {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return std::string(kNoUnprivilegedUser);
        return body();
    });
}

TEST_F(HostStoreTest, AFileThatCannotBeReadOrWrittenIsNeverMovedAndThePlayerIsTold) {
    struct Case {
        const char* what;
        mode_t fileMode, dirMode;
        int32_t balanceRead;   // what the host can still read
        int32_t balanceAfter;  // in the file once it can be written again
        eng::StoreNotice told;
    };
    const Case cases[] = {
        {"unreadable file", 0, 0755, 0, 12, eng::StoreNotice::Unreadable},
        {"read-only folder", 0644, 0555, 12, 20, eng::StoreNotice::ReadOnly},
        {"read-only file", 0444, 0755, 12, 20, eng::StoreNotice::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(dir_, fs::perms::owner_all);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        saveBalance();
        if (geteuid() == 0) {
            chown(dir_.c_str(), 65534, 65534);
            chown(path_.c_str(), 65534, 65534);
        }
        std::string found = inChild([&]() -> std::string {
            chmod(path_.c_str(), c.fileMode);
            chmod(dir_.c_str(), c.dirMode);
            Seen seen;
            HostStore s(path_, seen.logger());
            seen.attach(s);
            std::string why;
            if (s.isPersistent()) why += "claims to be saving; ";
            if (s.balance() != c.balanceRead) why += "read " + std::to_string(s.balance()) + "; ";
            s.setBalance(20);
            if (s.balance() != 20) why += "lost the change in memory; ";
            bool told = seen.notices.size() == 1 && seen.notices[0].first == c.told;
            if (!told) why += "the player was not told once which fault it is; ";
            chmod(path_.c_str(), 0644);
            chmod(dir_.c_str(), 0755);
            s.setRetryPause(std::chrono::steady_clock::duration::zero());
            s.setPendingCredit(1);  // the next change tries the file again
            const bool readable = c.balanceRead != 0;
            const bool again =
                seen.notices.size() == 2 && seen.notices[1].first == eng::StoreNotice::SavingAgain;
            if (readable != again) why += "not told once that saving works again; ";
            return why;
        });
        if (found == kNoUnprivilegedUser) GTEST_SKIP() << found << ": permissions do not bind root";
        EXPECT_EQ(found, "");
        EXPECT_TRUE(asideFiles().empty());
        Seen seen;
        EXPECT_EQ(HostStore(path_, seen.logger()).balance(), c.balanceAfter);
    }
}

TEST_F(HostStoreTest, ASecondGameReadsTheStoreButWritesNothing) {
    saveBalance();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        HostStore s(path_, [](const std::string&) {});
        // The byte is sent only after the constructor has returned, so the parent opens its store
        // when this one already holds the file.
        if (write(ready[1], "x", 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    {
        Seen seen;
        // This store is gone before the holder is killed, so its 99 gets no chance to be written
        // after the lock is released.
        HostStore second(path_, seen.logger());
        EXPECT_TRUE(second.lockedElsewhere());
        EXPECT_EQ(second.balance(), 12);  // `tidemew --report` still reads it
        second.setBalance(99);
    }
    // SIGKILL lets no destructor run, so the lock has to end with the process itself. Waiting for
    // the child makes sure it is gone before the file is opened again.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    Seen seen;
    HostStore after(path_, seen.logger());
    EXPECT_FALSE(after.lockedElsewhere());
    EXPECT_EQ(after.balance(), 12);
}

int64_t balanceInFile(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM state WHERE name = 'balance'", -1, &st, nullptr);
    int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

// Another program holds the file's write lock when the cans change: the change waits in memory
// and reaches the file by the retry once the lock is gone, or at the latest when the game ends.
TEST_F(HostStoreTest, AChangeMadeWhileAnotherProgramHoldsTheFileIsWrittenLater) {
    for (bool byRetry : {true, false}) {
        SCOPED_TRACE(byRetry ? "by the retry" : "when the game ends");
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        saveBalance();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        {
            Seen seen;
            HostStore s(path_, seen.logger());
            s.setBalance(20);
            EXPECT_EQ(s.balance(), 20);
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            EXPECT_EQ(balanceInFile(path_), 12);
            if (byRetry) {
                s.setRetryPause(std::chrono::steady_clock::duration::zero());
                s.retry();
                EXPECT_EQ(balanceInFile(path_), 20);
            }
        }
        sqlite3_close(other);
        EXPECT_EQ(balanceInFile(path_), 20);
    }
}

// A host store path that is not a regular file, or a lock that cannot be taken, is refused and
// left exactly as it is.
TEST_F(HostStoreTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }},
        {"a link planted at the lock's name",
         [](const std::string& p) { fs::create_symlink("/dev/null", p + ".lock"); }},
    };
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        plant(path_);
        std::vector<std::string> before;
        for (const auto& e : fs::directory_iterator(dir_)) before.push_back(e.path().string());
        {
            Seen seen;
            HostStore s(path_, seen.logger());
            EXPECT_FALSE(s.refusal().empty());
            EXPECT_FALSE(s.isPersistent());
            s.setBalance(20);
        }
        std::vector<std::string> after;
        for (const auto& e : fs::directory_iterator(dir_)) after.push_back(e.path().string());
        EXPECT_EQ(after, before);
        EXPECT_TRUE(asideFiles().empty());
    }
}

TEST_F(HostStoreTest, ANegativeBalanceCountsAsZeroAndIsLogged) {
    saveBalance();
    // Relies on the row that saveBalance() left behind; an UPDATE without a matching row would
    // change nothing.
    sql(path_, "UPDATE state SET value = -40 WHERE name = 'balance'");
    Seen seen;
    HostStore s(path_, seen.logger());
    EXPECT_EQ(s.balance(), 0);
    ASSERT_FALSE(seen.logs.empty());
    EXPECT_NE(seen.logs.back().find("-40"), std::string::npos) << seen.logs.back();
}

}  // namespace
}  // namespace tidemew::host
