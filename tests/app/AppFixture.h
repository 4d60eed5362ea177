#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/NativeEntry.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Host.h"
#include "engine/Observer.h"

namespace tidemew {

// Keeps the host commands the game sends and the lines it logs.
struct CommandRecorder : eng::HostInterface, eng::Observer {
    std::vector<std::string> commands;
    std::vector<std::string> logs;
    void messageBox(const std::string& text, const std::string& title) override {
        if (title == "command") commands.push_back(text);
    }
    void onLog(const std::string& text) override { logs.push_back(text); }
};

// An engine on a store in a fresh temporary folder, at a fixed time; the application is shut down
// and the folder removed after each test. A test chooses what else the engine gets in configure().
class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tidemew-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        eng::EngineConfig config;
        config.storePath = dir_ + "/store.sqlite3";
        config.resourceRoot = dir_;
        config.clock = &clock_;
        configure(config);
        engine_ = std::make_unique<eng::Engine>(config);
    }
    void TearDown() override {
        nativeShutdown();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    virtual void configure(eng::EngineConfig&) {}

    std::string dir_;
    eng::VirtualClock clock_{1767268800};
    CommandRecorder recorder_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace tidemew
