/*
 * Pins how the host store's path is chosen: a named path is taken as given, otherwise host.sqlite3
 * goes into the game store's folder, and with neither of them the default path is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/HostStore.h"

namespace tidemew::host {
namespace {

TEST(HostStorePath, BesideTheGameStoreUnlessNamed) {
    struct Case {
        const char* gameStore;
        const char* chosen;
        // A string of its own, because one row gets its value from defaultHostStorePath() at run
        // time.
        std::string expected;
    };
    const Case cases[] = {
        {"/tmp/play/store.sqlite3", "", "/tmp/play/host.sqlite3"},
        {"/tmp/play/store.sqlite3", "/elsewhere/h.db", "/elsewhere/h.db"},
        {"store.sqlite3", "", "host.sqlite3"},
        {"", "", defaultHostStorePath()},
        {"", "/elsewhere/h.db", "/elsewhere/h.db"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hostStorePathFor(c.gameStore, c.chosen), c.expected)
            << "game store '" << c.gameStore << "', chosen '" << c.chosen << "'";
    }
}

}  // namespace
}  // namespace tidemew::host
