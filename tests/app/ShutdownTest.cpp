/*
 * Shutdown order is checked by a node that hangs in the running scene and looks for the
 * application from its destructor. Death tests then cover app() while no application exists, both
 * before a start and after a shutdown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AppFixture.h"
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
    // The node keeps references to the caller's flags, which must outlive it because the
    // destructor writes to them.
    LastWitness(bool& ended, bool& appWasThere) : ended_(ended), appWasThere_(appWasThere) {}
    ~LastWitness() override {
        ended_ = true;
        appWasThere_ = GameApp::sharedScene() != nullptr;
    }

  private:
    bool& ended_;
    bool& appWasThere_;
};

class ShutdownTest : public AppFixture {};

TEST_F(ShutdownTest, TheScenesEndBeforeTheApplication) {
    nativeInit(320, 480);
    ASSERT_NE(engine_->director().runningScene(), nullptr);
    bool ended = false;
    bool appWasThere = false;
    // The scene graph gets the only lasting owner of the node, so the destructor runs when the
    // scene lets go of it.
    engine_->director().runningScene()->addChild(std::make_shared<LastWitness>(ended, appWasThere));

    nativeShutdown();

    // This has to hold as well, since appWasThere would also be false if the node had never been
    // destroyed.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(appWasThere);
    EXPECT_EQ(GameApp::sharedScene(), nullptr);
    EXPECT_EQ(engine_->director().runningScene(), nullptr);
}

using ShutdownDeathTest = ShutdownTest;

// EXPECT_DEATH runs the call in a child process, so the abort leaves this one able to go on with
// the start and shutdown. GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(ShutdownDeathTest, AppWithoutAnApplicationSaysSoAndAborts) {
    EXPECT_DEATH(app(), "app\\(\\) called with no application");
    nativeInit(320, 480);
    nativeShutdown();
    EXPECT_DEATH(app(), "app\\(\\) called with no application");
}

}  // namespace
}  // namespace tidemew
