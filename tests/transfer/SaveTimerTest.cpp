/*
 * Plays a timed run in the simulator, exports the save in the middle of it, imports it on a second
 * device and checks that both devices go on alike. Time is not waited for: each simulator run is
 * given its clock, and later clocks stand for the time the app was away. Looking at a device runs
 * the game on its store, so the order of the looks matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "transfer/ProgramRun.h"
#include "transfer/SaveExporter.h"
#include "transfer/SaveImporter.h"

namespace tidemew::transfer {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kStart = 1767268800;

// A 10-minute run (a catch every 30 s) is started and the app left 200 s into it; the save is
// taken then.
const char* const kStartRun =
    "store firstHowto 1\n"
    "wait 2.5\n"
    "press index_btn_fish_off_ja.png\n"
    "wait 0.5\n"
    "press index_btn_timer_2_off.png\n"
    "press common_btn_ok_off.png\n"
    "wait 200\n"
    "background\n";

// Starts the game on the store at the given clock and lets it catch up before dumping, so a call
// may move the stored run on.
std::string dumpAt(const TransferPaths& p, int64_t clock) {
    test::ProgramOutput r =
        test::runProgram({TIDEMEW_SIM_PATH, "--store", p.store, "--host-store", p.host, "--clock",
                          std::to_string(clock), "--resources", TIDEMEW_TEST_RESOURCES},
                         "wait 1\nbackground\ndump store\n");
    EXPECT_EQ(r.status, 0) << r.out;
    std::string dump;
    size_t at = 0;
    while ((at = r.out.find("dump: ", at)) != std::string::npos) {
        const size_t end = r.out.find('\n', at);
        // Each line keeps its line break, which lets the test look for "timerTimeNew=600\n"
        // without also matching a longer number.
        dump += r.out.substr(at, end - at + 1);
        at = end;
    }
    return dump;
}

// Counts the slots whose order is not 0: "fishInfoStr=4=1+0=0" gives 1. The dump must hold the key
// with a slot text that is not empty, as a position that is not found makes substr or compare
// throw.
int caught(const std::string& dump) {
    const size_t at = dump.find("fishInfoStr=");
    const std::string slots = dump.substr(at, dump.find('\n', at) - at);
    int n = 0;
    for (size_t p = slots.find('='); p != std::string::npos; p = slots.find('+', p + 1)) {
        const size_t eq = slots.find('=', p + 1);
        if (slots.compare(eq, 3, "=0+") != 0 && slots.compare(eq, 2, "=0") != 0) ++n;
    }
    return n;
}

TEST(SaveTimer, AnExportTakenMidRunContinuesItsTimerAfterImport) {
    char pattern[] = "/tmp/tidemew-timer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const TransferPaths a{dir + "/a/store.sqlite3", dir + "/a/host.sqlite3"};
    const TransferPaths b{dir + "/b/store.sqlite3", dir + "/b/host.sqlite3"};
    // Only the first device's folder is made; the import has to cope with the second one missing.
    fs::create_directories(dir + "/a");
    test::ProgramOutput run =
        test::runProgram({TIDEMEW_SIM_PATH, "--store", a.store, "--host-store", a.host, "--clock",
                          std::to_string(kStart), "--resources", TIDEMEW_TEST_RESOURCES},
                         kStartRun);
    ASSERT_EQ(run.status, 0) << run.out;
    const SaveExporter::Result out = SaveExporter::run(a, dir + "/", kStart + 200);
    ASSERT_TRUE(out.ok) << out.message;
    const SaveImporter::Result in = SaveImporter::run(b, out.path, kStart + 200);
    ASSERT_TRUE(in.ok) << in.error;

    // Later, on either device, the run has gone on as if it had never moved.
    const std::string midway = dumpAt(b, kStart + 400);
    EXPECT_EQ(midway, dumpAt(a, kStart + 400));
    // 400 s into the run the key still holds the full 600: it is the length chosen, not the time
    // left.
    EXPECT_NE(midway.find("timerTimeNew=600\n"), std::string::npos) << midway;
    const std::string ended = dumpAt(b, kStart + 700);
    EXPECT_NE(ended.find("timerTimeNew=0\n"), std::string::npos) << ended;
    // 600 s with a catch every 30 s gives 20, part of them made before the export and the rest
    // after the import.
    EXPECT_EQ(caught(ended), 20) << ended;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tidemew::transfer
