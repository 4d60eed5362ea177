/*
 * Runs writeWholeFile on real files and checks both what it returns and what is left on disk. Each
 * test gets its own new folder, removed afterwards, so a listing of that folder shows exactly what
 * the test and the writer left there. Failures are provoked with a callback that returns an error,
 * a directory at the target name, a missing parent folder and a symbolic link at the temporary
 * name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "util/WholeFile.h"

namespace tidemew::util {
namespace {

namespace fs = std::filesystem;
using Step = WholeFileWrite::Step;

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/tidemew-wholefile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string at(const std::string& name) const { return dir_ + "/" + name; }
    // A file that cannot be opened reads as "", the same as an empty one, so a check that a file
    // is gone needs fs::exists or names().
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on.
    static void put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // The names in the folder, so that a temporary file left behind shows.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename());
        return out;
    }

    std::string dir_;
};

TEST_F(WholeFileTest, ReplacesTheFileWholeWithMode0644AndLeavesNothingBeside) {
    put(at("save.json"), "old");
    // Under this mask a plain create with 0644 would give 0600, so the mode check below fails if
    // the writer leaves the mode to the mask. The mask belongs to the whole process, so it is put
    // back before the first ASSERT, which could leave the test early.
    const mode_t before = ::umask(077);
    const WholeFileWrite w = writeWholeFile(at("save.json"), std::string_view("new text"));
    ::umask(before);
    ASSERT_TRUE(w.ok()) << static_cast<int>(w.step) << " " << w.error;
    EXPECT_EQ(read(at("save.json")), "new text");
    struct stat st {};
    ASSERT_EQ(::stat(at("save.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(names(), std::set<std::string>{"save.json"});
}

TEST_F(WholeFileTest, ALinkAtTheNameIsReplacedAndWhatItPointsToIsKept) {
    put(at("target"), "kept");
    fs::create_symlink(at("target"), at("link"));
    ASSERT_TRUE(writeWholeFile(at("link"), std::string_view("written")).ok());
    // read() follows links, so "written" alone would also appear if the text had gone through the
    // link into the target.
    EXPECT_FALSE(fs::is_symlink(at("link")));
    EXPECT_EQ(read(at("link")), "written");
    EXPECT_EQ(read(at("target")), "kept");
}

TEST_F(WholeFileTest, AFailedStepKeepsTheOldFileAndRemovesTheTemporaryOne) {
    put(at("save.json"), "old");
    // The callback's nonzero return is the failure: it must come back unchanged as error, with
    // Fill as the step.
    const WholeFileWrite fill = writeWholeFile(at("save.json"), [](int) { return ENOSPC; });
    EXPECT_EQ(fill.step, Step::Fill);
    EXPECT_EQ(fill.error, ENOSPC);
    EXPECT_EQ(read(at("save.json")), "old");

    // A file cannot be renamed over a directory, so this write gets through creating and filling
    // before it fails. The listing below then covers the temporary files of both failed writes.
    fs::create_directory(at("folder"));
    const WholeFileWrite rename = writeWholeFile(at("folder"), std::string_view("x"));
    EXPECT_EQ(rename.step, Step::Rename);
    EXPECT_TRUE(fs::is_directory(at("folder")));
    EXPECT_EQ(names(), (std::set<std::string>{"folder", "save.json"}));

    const WholeFileWrite create = writeWholeFile(at("missing/save.json"), std::string_view("x"));
    EXPECT_EQ(create.step, Step::Create);
    EXPECT_EQ(create.error, ENOENT);
}

TEST_F(WholeFileTest, ANamedTemporaryFileIsEmptiedFirstAndNeverFollowed) {
    // The leftover must be longer than the new text: written over it without emptying, "decided"
    // would be followed by "r text left by an earlier try".
    put(at("journal.tmp"), "a longer text left by an earlier try");
    ASSERT_TRUE(writeWholeFile(at("journal"), std::string_view("decided"), at("journal.tmp")).ok());
    EXPECT_EQ(read(at("journal")), "decided");
    EXPECT_FALSE(fs::exists(at("journal.tmp")));

    put(at("elsewhere"), "kept");
    // The name is free again only because the write above moved its temporary file away;
    // create_symlink throws if it exists. ELOOP is what open gives for a link it was told not to
    // follow, and "elsewhere" keeping its text shows it was not truncated through the link.
    fs::create_symlink(at("elsewhere"), at("journal.tmp"));
    const WholeFileWrite w =
        writeWholeFile(at("journal"), std::string_view("x"), at("journal.tmp"));
    EXPECT_EQ(w.step, Step::Create);
    EXPECT_EQ(w.error, ELOOP);
    EXPECT_EQ(read(at("elsewhere")), "kept");
    EXPECT_EQ(read(at("journal")), "decided");
}

}  // namespace
}  // namespace tidemew::util
