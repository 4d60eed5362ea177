#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "save/SaveKeys.h"

namespace tidemew {
namespace {

namespace fs = std::filesystem;

class SaveKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tidemew-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        open();
    }
    void TearDown() override {
        // The engine goes first, so the store is no longer in use when its folder is deleted.
        engine_.reset();
        fs::remove_all(dir_);
    }
    void open() {
        // Without this reset, make_unique would build the new engine while the old one still had
        // the same store open.
        engine_.reset();
        eng::EngineConfig config;
        config.storePath = dir_ + "/store.sqlite3";
        engine_ = std::make_unique<eng::Engine>(config);
    }
    std::string dir_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST(SaveKeys, AddSaturating) {
    struct Case {
        int32_t a;
        int64_t b;
        int32_t sum;
    };
    // `b` is 64 bits wide, so the table covers additions far outside the result's range: INT32_MAX
    // - 1 plus 5 stops at INT32_MAX, and INT32_MIN + 1 minus 5 stops at INT32_MIN. The first rows
    // show that sums within range are exact.
    const Case cases[] = {
        {5, 3, 8},
        {5, -7, -2},
        {INT32_MAX - 1, 1, INT32_MAX},
        {INT32_MAX - 1, 5, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {0, INT64_MAX, INT32_MAX},
        {INT32_MIN + 1, -5, INT32_MIN},
        {0, INT64_MIN, INT32_MIN},
        {INT32_MAX, INT64_MIN, INT32_MIN},
        {INT32_MIN, INT64_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(save::addSaturating(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

// Stored times keep their low 32 bits and read back as the nearest instant to now with them.
TEST(SaveKeys, StoredTimesReadAsTheInstantNearestToNow) {
    constexpr int64_t k2026 = 1767268800;
    constexpr int64_t k2038 = 2147483648LL;  // 2038-01-19 03:14:08 UTC, stored negative
    constexpr int64_t k2106 = 4294967296LL;  // 2106-02-07 06:28:16 UTC, stored as 0
    struct Case {
        int64_t seconds;
        int64_t now;
        int32_t stored;
    };
    // Equal low bits recur every 2^32 seconds, so `now` chooses among them. For a time 60 s after
    // k2106 the stored value is 60; read 60 s before k2106, the candidate k2106 + 60 is only 120 s
    // away, while 60 itself lies over a century back.
    const Case cases[] = {
        {k2026, k2026, 1767268800},
        {k2026 - 3600, k2026, 1767265200},
        {k2038 - 1, k2038 - 10, INT32_MAX},
        {k2038, k2038 - 10, INT32_MIN},                // just after the signed wrap
        {k2038 - 10, k2038 + 10, 2147483638},          // just before it, read after it
        {4102444800LL, 4102444800LL - 9, -192522496},  // 2100-01-01, stored negative
        {k2106 - 60, k2106 + 60, -60},                 // a timer started a minute before 2106
        {k2106 + 60, k2106 - 60, 60},                  // and one a minute after, read before it
        {k2106 + k2026, k2106 + k2026 + 5, 1767268800},
        {-5, 100, -5},  // before the epoch stays before it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(save::timeToStored(c.seconds), c.stored) << c.seconds;
        EXPECT_EQ(save::timeFromStored(c.stored, c.now), c.seconds)
            << c.stored << " read at " << c.now;
    }
    // Zero is exempt from the nearest rule, which would give k2106 here, just 5 s away.
    EXPECT_EQ(save::timeFromStored(0, k2106 + 5), 0);  // never written
}

TEST_F(SaveKeysTest, FreshStoreReadsZeroAndEmpty) {
    EXPECT_EQ(save::bgm(), 0);
    EXPECT_EQ(save::timerTimeNew(), 0);
    EXPECT_EQ(save::esaNum(), 0);
    EXPECT_EQ(save::scriptNumber(), 0);
    EXPECT_EQ(save::fishInfoStr(), "");
    EXPECT_EQ(save::localPauseTimeNum(), 0);
}

TEST_F(SaveKeysTest, LanguageIsChineseUnlessEnglishWasChosen) {
    EXPECT_EQ(save::languageCode(), "ja");
    EXPECT_TRUE(save::setLanguageCode("en"));
    engine_->store().flush();
    open();
    EXPECT_EQ(save::languageCode(), "en");
    EXPECT_EQ(save::getText(save::key::languageStr()), "en");
    EXPECT_FALSE(save::setLanguageCode("fr"));
    EXPECT_EQ(save::languageCode(), "en");
    // A value edited by hand that is not a language reads as the default.
    save::setText(save::key::languageStr(), "EN");
    EXPECT_EQ(save::languageCode(), "ja");
    EXPECT_TRUE(save::setLanguageCode("ja"));
    EXPECT_EQ(save::languageCode(), "ja");
}

TEST_F(SaveKeysTest, TimesAfter2038SurviveTheStore) {
    const int64_t after2038 = 2200000000LL;
    save::setLocalPauseTimeNum(after2038);
    eng::store().commit();
    open();
    // Kept as 32 bits: the time less 2^32.
    EXPECT_EQ(save::getInt(save::key::localPauseTimeNum()), after2038 - (int64_t{1} << 32));
    EXPECT_EQ(save::localPauseTimeNum(), after2038);
    // A value written by hand as a negative 32-bit number near the wrap is a time after 2038.
    save::setInt(save::key::localTimeNum(), INT32_MIN + 5);
    EXPECT_EQ(save::localTimeNum(), 2147483653LL);
}

TEST_F(SaveKeysTest, CountersSaturateInsteadOfWrapping) {
    save::setCoinNum(INT32_MAX - 10);
    // The sum would pass the limit by 90. The return value and the stored value are both checked,
    // since callers may use either.
    EXPECT_EQ(save::addCoinNum(100), INT32_MAX);
    EXPECT_EQ(save::coinNum(), INT32_MAX);
    save::setFishHave(3, 2);
    EXPECT_EQ(save::addFishHave(3, -1), 1);
    EXPECT_EQ(save::fishHave(3), 1);
    // Reading by the raw name ties the accessor to the key that is kept in the store.
    EXPECT_EQ(save::getInt("fish_have_3"), 1);
    save::setHartNum(INT32_MAX);
    EXPECT_EQ(save::addHartNum(1), INT32_MAX);
    EXPECT_EQ(save::addTotalFishNum(5), 5);
}

// The accessors are made from the key table: each shape writes, adds to and reads back the key
// its line names, with its indexes in their places.
TEST_F(SaveKeysTest, EachShapeOfAccessorUsesTheKeyOfItsLine) {
    save::setBgm(1);       // Plain
    save::setCoinNum(30);  // Adds
    save::addCoinNum(12);
    save::setHimonoInfoStr("0=0+3=1");  // Text
    save::setFishView(7, 1);            // Plain1
    save::setHartChara(4, 2);           // Adds1
    save::addHartChara(4, 3);
    save::setMissionFishTarget(5, 2, 9);     // Plain2: character, then slot
    save::setLocalPauseTimeNum(1700000000);  // Time
    const std::pair<const char*, std::string> stored[] = {
        {"bgm", "1"},
        {"coinNum", "42"},
        {"himonoInfoStr", "0=0+3=1"},
        {"fish_view_7", "1"},
        {"hartChara4Num", "5"},
        {"mission5Fish2TargetNum", "9"},
        {"localPauseTimeNum", "1700000000"},
    };
    for (const auto& [key, value] : stored) EXPECT_EQ(save::getText(key), value) << key;
    EXPECT_EQ(eng::store().all().size(), std::size(stored));
    EXPECT_EQ(save::coinNum(), 42);
    EXPECT_EQ(save::hartChara(4), 5);
    EXPECT_EQ(save::missionFishTarget(5, 2), 9);
    EXPECT_EQ(save::missionFishTarget(2, 5), 0);
    EXPECT_EQ(save::localPauseTimeNum(), 1700000000);
    EXPECT_EQ(save::key::achievement("ShowOurApps"), "achievement_ShowOurApps");
}

TEST_F(SaveKeysTest, AchievementFlagHolds100OnceReported) {
    EXPECT_FALSE(save::isAchievementReported("FishFirstTime"));
    // A stored 1 is not enough: the flag counts as reported only when it holds 100.
    save::setInt("achievement_FishFirstTime", 1);
    EXPECT_FALSE(save::isAchievementReported("FishFirstTime"));
    save::setAchievementReported("FishFirstTime");
    EXPECT_EQ(save::getInt("achievement_FishFirstTime"), 100);
    EXPECT_TRUE(save::isAchievementReported("FishFirstTime"));
}

}  // namespace
}  // namespace tidemew
