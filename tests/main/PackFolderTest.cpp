/*
 * Checks how a program finds the folder with its game data, by building small install trees in a
 * temporary folder and asking packBeside() for the pack relative to the program's path. The last
 * test asks for the default pack of a program in the build tree.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "main/install/PackFolder.h"

namespace fs = std::filesystem;

namespace tidemew::install {
namespace {

constexpr const char* kFromGames = "../share/games/tidemew";

class PackFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() replaces the X's in place, so it needs a writable string rather than a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "packfolder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The canonical path has no symbolic links, so the expected strings do not depend on how
        // the temporary folder is reached.
        root_ = fs::canonical(pattern);
        fs::create_directories(root_ / "usr/games");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string program() const { return (root_ / "usr/games/tidemew").string(); }

    fs::path root_;
};

TEST_F(PackFolderTest, AnInstalledProgramFindsThePackOfItsOwnPrefix) {
    fs::create_directories(root_ / "usr/share/games/tidemew/iphone");
    EXPECT_EQ(packBeside(program(), kFromGames), (root_ / "usr/share/games/tidemew").string());
}

TEST_F(PackFolderTest, NoPackBesideTheProgramFindsNothing) {
    // First the folder does not exist at all, and an empty string is the answer.
    EXPECT_EQ(packBeside(program(), kFromGames), "");
    // A folder of that name without the pictures is no pack either.
    fs::create_directories(root_ / "usr/share/games/tidemew/sound");
    EXPECT_EQ(packBeside(program(), kFromGames), "");
    EXPECT_EQ(packBeside("", kFromGames), "");
}

TEST(PackFolder, TheBuildTreesProgramsKeepTheBuiltPack) {
    EXPECT_EQ(defaultPack(), TIDEMEW_TEST_RESOURCES);
}

}  // namespace
}  // namespace tidemew::install
