#include <gtest/gtest.h>

#include "FakeRenderBackend.h"
#include "engine/Engine.h"

// The nodes the game creates find their engine through the accessors, so a second engine would
// quietly take the first one's sprites, labels and sounds: it is refused instead.
TEST(EngineDeathTest, ASecondEngineInOneProcessIsRefusedLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    enginetest::TestEngine first({});
    eng::EngineConfig config;
    config.storePath = first.root() + "/second.sqlite3";
    EXPECT_DEATH({ eng::Engine second(config); }, "a second engine in one process");
}

TEST(EngineTest, ComponentsReportToTheirOwnEngine) {
    enginetest::TestEngine env({});
    env.engine->audio().playEffect("sound/none.mp3");
    env.engine->textures().get("none.png");
    EXPECT_EQ(env.observer.missing, (std::vector<std::string>{"sound/none.mp3", "none.png"}));
}
