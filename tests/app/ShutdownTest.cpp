#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/NativeEntry.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace tidemew {
namespace {

// Notes, when the scene graph lets it go, whether the application was still there.
class LastWitness : public eng::Node {
  public:
    LastWitness(bool& ended, bool& appWasThere) : ended_(ended), appWasThere_(appWasThere) {}
    ~LastWitness() override {
        ended_ = true;
        appWasThere_ = GameApp::sharedScene() != nullptr;
    }

  private:
    bool& ended_;
    bool& appWasThere_;
};

class ShutdownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-shutdown-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        eng::EngineConfig config;
        config.storePath = dir_ + "/store.sqlite3";
        config.resourceRoot = dir_;
        config.clock = &clock_;
        engine_ = std::make_unique<eng::Engine>(config);
    }
    void TearDown() override {
        nativeShutdown();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::string dir_;
    eng::VirtualClock clock_{1767268800};
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(ShutdownTest, TheScenesEndBeforeTheApplication) {
    nativeInit(320, 480);
    ASSERT_NE(engine_->director().runningScene(), nullptr);
    bool ended = false;
    bool appWasThere = false;
    engine_->director().runningScene()->addChild(std::make_shared<LastWitness>(ended, appWasThere));

    nativeShutdown();

    EXPECT_TRUE(ended);
    EXPECT_TRUE(appWasThere);
    EXPECT_EQ(GameApp::sharedScene(), nullptr);
    EXPECT_EQ(engine_->director().runningScene(), nullptr);
}

using ShutdownDeathTest = ShutdownTest;

TEST_F(ShutdownDeathTest, AppWithoutAnApplicationSaysSoAndAborts) {
    EXPECT_DEATH(app(), "app\\(\\) called with no application");
    nativeInit(320, 480);
    nativeShutdown();
    EXPECT_DEATH(app(), "app\\(\\) called with no application");
}

}  // namespace
}  // namespace tidemew
