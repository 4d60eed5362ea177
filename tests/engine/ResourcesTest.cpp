/*
 * Checks how resource names become full paths, and which names are refused. Each test gets a real
 * folder tree in a fresh temporary directory, with the resource root one level below the top so
 * that there are files just outside it. A test sets the root and the search folders, then asks for
 * names; an empty string means not found or refused.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/tidemew-res-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top_ = pattern;
        root_ = top_ + "/pack";
        for (const char* f : {"iphone/a.png", "ipad/a.png", "iphone/only_iphone.png",
                              "sound/se_click.mp3", "plain.txt"})
            touch(root_ + "/" + f);
        // A folder with a picture's name, so that a mere check that the path exists is not enough.
        fs::create_directories(root_ + "/iphone/folder.png");
        touch(top_ + "/outside.png");  // reachable only by climbing out of the root
        // This folder's path begins with the root's own path, so comparing plain string prefixes
        // would take it for a part of the root.
        touch(top_ + "/pack-evil/a.png");
    }
    void TearDown() override { fs::remove_all(top_); }

    static void touch(const std::string& path) {
        // An output stream creates the file but not its folders, so they have to be there first.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
    }

    std::string top_;
    std::string root_;
};

TEST_F(ResourcesTest, LooksInSearchFoldersInOrderThenTheRoot) {
    struct Case {
        const char* name;
        std::vector<std::string> search;
        const char* want;  // relative to the root, "" = not found
    };
    // a.png is in both folders, so the order of the search list decides. The sound is not under
    // ipad and is found from the root, while only_iphone.png is missed without its folder, since
    // the root is not searched in depth.
    const Case cases[] = {
        {"a.png", {"ipad", "iphone"}, "ipad/a.png"},
        {"a.png", {"iphone"}, "iphone/a.png"},
        {"only_iphone.png", {"ipad", "iphone"}, "iphone/only_iphone.png"},
        {"only_iphone.png", {"ipad"}, ""},
        {"sound/se_click.mp3", {"ipad"}, "sound/se_click.mp3"},
        {"plain.txt", {"ipad"}, "plain.txt"},
        {"folder.png", {"iphone"}, ""},  // a directory is not a resource
        {"missing.png", {"ipad", "iphone"}, ""},
        {"", {"ipad"}, ""},
    };
    eng::Resources r;
    r.setRoot(root_);
    for (const Case& c : cases) {
        r.setSearchPaths(c.search);
        std::string want = *c.want ? root_ + "/" + c.want : "";
        EXPECT_EQ(r.fullPath(c.name), want) << c.name;
    }
}

TEST_F(ResourcesTest, NamesNeverClimbOutOfTheRoot) {
    eng::Resources r;
    r.setRoot(root_);
    r.setSearchPaths({"iphone"});
    // sound/../plain.txt ends at a file that exists inside the root and is refused all the same:
    // the parent step itself is the reason, not where the path ends.
    const char* refused[] = {"../outside.png",
                             "../../outside.png",
                             "/etc/passwd",
                             top_.c_str(),
                             "iphone/../../outside.png",
                             "sound/../plain.txt",
                             "..",
                             "..\\outside.png",
                             "iphone\\a.png",
                             "../pack-evil/a.png"};
    for (const char* name : refused) EXPECT_EQ(r.fullPath(name), "") << name;
    // Dots that are not a parent step are ordinary names.
    touch(root_ + "/iphone/..a.png");
    EXPECT_EQ(r.fullPath("..a.png"), root_ + "/iphone/..a.png");
}

TEST_F(ResourcesTest, SearchFoldersThatClimbOutAreIgnored) {
    eng::Resources r;
    r.setRoot(root_);
    // The outside folder comes first and does hold an a.png, so it would win if it were searched.
    // The good folder after it still counts.
    r.setSearchPaths({"../pack-evil", "iphone"});
    EXPECT_EQ(r.fullPath("a.png"), root_ + "/iphone/a.png");
}

TEST_F(ResourcesTest, MissingNameIsReportedOncePerName) {
    eng::Resources r;
    r.setRoot(root_);
    testing::internal::CaptureStderr();
    r.reportMissing("nothing.png");
    r.reportMissing("nothing.png");
    r.reportMissing("sound/none.mp3");
    // Asked again after another name, so remembering only the last reported name would print a
    // third line.
    r.reportMissing("nothing.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "missing: nothing.png\nmissing: sound/none.mp3\n");
}

}  // namespace
