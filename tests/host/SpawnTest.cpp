/*
 * Checks that a failed start and a program's later end are told apart: a failed start makes the
 * spawn call return false, while an exit status arrives through the callback given to
 * spawnWatched. Real programs are run, so true and sh must be on the PATH.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "host/desktop/Spawn.h"

namespace tidemew::host {
namespace {

// A program that cannot be run is reported by the call itself, not as an exit status later.
TEST(Spawn, AProgramThatCannotBeStartedIsReported) {
    char pattern[] = "/tmp/tidemew-spawn-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string notExecutable = dir + "/script";
    // A stream creates files without execute permission, so even this valid script cannot be run.
    std::ofstream(notExecutable) << "#!/bin/sh\nexit 0\n";

    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"tidemew-no-such-program"},
        {dir + "/missing"},
        {notExecutable},  // there, but without the right to run it
        {dir},            // a folder
    };
    for (const auto& argv : cases) {
        const std::string shown = argv.empty() ? "(nothing)" : argv[0];
        EXPECT_FALSE(spawnDetached(argv)) << shown;
        bool called = false;
        EXPECT_FALSE(spawnWatched(argv, [&called](int) { called = true; })) << shown;
        EXPECT_FALSE(called) << shown;
    }
    std::filesystem::remove_all(dir);
}

TEST(Spawn, AStartedProgramRunsAndItsExitStatusIsHeard) {
    EXPECT_TRUE(spawnDetached({"true"}));
    for (int code : {0, 3}) {
        // The callback shares ownership of the promise, so a status arriving after the wait below
        // has timed out still finds it alive.
        auto status = std::make_shared<std::promise<int>>();
        std::future<int> heard = status->get_future();
        ASSERT_TRUE(spawnWatched({"sh", "-c", "exit " + std::to_string(code)},
                                 [status](int s) { status->set_value(s); }));
        ASSERT_EQ(heard.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        // For code 3 the callback must get 3, not the raw wait status 768.
        EXPECT_EQ(heard.get(), code);
    }
}

}  // namespace
}  // namespace tidemew::host
