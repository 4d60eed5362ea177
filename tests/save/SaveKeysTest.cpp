#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "save/SaveKeys.h"

namespace tidemew {
namespace {

namespace fs = std::filesystem;

class SaveKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        open();
    }
    void TearDown() override {
        engine_.reset();
        fs::remove_all(dir_);
    }
    void open() {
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

TEST(SaveKeys, StoredTimesReadAsUnsignedSeconds) {
    struct Case {
        int64_t seconds;
        int32_t stored;
    };
    const Case cases[] = {
        {0, 0},
        {1767268800, 1767268800},    // 2026: unchanged
        {2147483647, INT32_MAX},     // the last second before the wrap
        {2147483648LL, INT32_MIN},   // 2038-01-19 03:14:08 UTC wraps negative
        {4102444800LL, -192522496},  // 2100-01-01
        {4294967295LL, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(save::timeToStored(c.seconds), c.stored) << c.seconds;
        EXPECT_EQ(save::timeFromStored(c.stored), c.seconds) << c.stored;
    }
}

TEST(SaveKeys, KeySpellings) {
    struct Case {
        std::string got;
        const char* want;
    };
    const Case cases[] = {
        {save::key::fishHave(7), "fish_have_7"},
        {save::key::fishTotal(0), "fish_total_0"},
        {save::key::fishFished(41), "fish_fished_41"},
        {save::key::fishView(3), "fish_view_3"},
        {save::key::selectEsa(2), "select_esa_2"},
        {save::key::selectSao(9), "select_sao_9"},
        {save::key::selectSpecial(4), "select_special_4"},
        {save::key::hartChara(1), "hartChara1Num"},
        {save::key::hartCharaTotal(5), "hartCharaTotal5Num"},
        {save::key::storyClear(2), "story2ClearNum"},
        {save::key::storyClearTotal(3), "story3ClearTotalNum"},
        {save::key::nowMission(4), "nowMission4Num"},
        {save::key::missionFish(1, 2), "mission1Fish2Num"},
        {save::key::missionFishTarget(5, 0), "mission5Fish0TargetNum"},
        {save::key::achievement("ClearAllStory"), "achievement_ClearAllStory"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(SaveKeysTest, FreshStoreReadsZeroAndEmpty) {
    EXPECT_EQ(save::bgm(), 0);
    EXPECT_EQ(save::timerTimeNew(), 0);
    EXPECT_EQ(save::esaNum(), 0);
    EXPECT_EQ(save::scriptNumber(), 0);
    EXPECT_EQ(save::fishInfoStr(), "");
    EXPECT_EQ(save::localPauseTimeNum(), 0);
}

TEST_F(SaveKeysTest, TimesAfter2038SurviveTheStore) {
    const int64_t after2038 = 2200000000LL;
    save::setLocalPauseTimeNum(after2038);
    save::flush();
    open();
    EXPECT_LT(save::getInt(save::key::localPauseTimeNum()), 0);  // kept as 32 bits
    EXPECT_EQ(save::localPauseTimeNum(), after2038);
    // A value written by hand as a negative 32-bit number is a time after 2038 too.
    save::setInt(save::key::localTimeNum(), -2);
    EXPECT_EQ(save::localTimeNum(), 4294967294LL);
    EXPECT_GT(save::readTime(save::key::localTimeNum()), 2147483647LL);
}

TEST_F(SaveKeysTest, CountersSaturateInsteadOfWrapping) {
    save::setCoinNum(INT32_MAX - 10);
    EXPECT_EQ(save::addCoinNum(100), INT32_MAX);
    EXPECT_EQ(save::coinNum(), INT32_MAX);
    save::setFishHave(3, 2);
    EXPECT_EQ(save::addFishHave(3, -1), 1);
    EXPECT_EQ(save::fishHave(3), 1);
    EXPECT_EQ(save::getInt("fish_have_3"), 1);
    save::setHartNum(INT32_MAX);
    EXPECT_EQ(save::addHartNum(1), INT32_MAX);
    EXPECT_EQ(save::addTotalFishNum(5), 5);
}

TEST_F(SaveKeysTest, AchievementFlagHolds100OnceReported) {
    EXPECT_FALSE(save::isAchievementReported("FishFirstTime"));
    save::setInt("achievement_FishFirstTime", 1);
    EXPECT_FALSE(save::isAchievementReported("FishFirstTime"));
    save::setAchievementReported("FishFirstTime");
    EXPECT_EQ(save::getInt("achievement_FishFirstTime"), 100);
    EXPECT_TRUE(save::isAchievementReported("FishFirstTime"));
}

}  // namespace
}  // namespace tidemew
