#include "main/sim/SimHost.h"

#include <filesystem>

#include "app/NativeEntry.h"
#include "engine/Engine.h"
#include "save/SaveKeys.h"

namespace tidemew::sim {
namespace {

host::CommandHostConfig simConfig(const std::string& hostStorePath) {
    host::CommandHostConfig config;
    // The simulator runs the background handler itself after "ExitAd" (see the class comment).
    config.background = [] {};
    // Saved pictures stay beside the host's store (a temporary folder unless --host-store says
    // otherwise) instead of landing in the user's own pictures folder.
    std::filesystem::path store(hostStorePath);
    config.picturesDir = (store.parent_path() / "pictures").string();
    // The player's language once the game's store is open (the default before).
    config.language = [] {
        return eng::Engine::current() ? save::languageCode() : std::string("ja");
    };
    return config;
}

}  // namespace

SimHost::SimHost(SimOutput& out, const std::string& hostStorePath)
    : out_(out), store_(hostStorePath), commands_(store_, *this, simConfig(hostStorePath)) {}

void SimHost::messageBox(const std::string& text, const std::string& title) {
    if (title != "command") {
        out_.line("dialog", title + " | " + text);
        return;
    }
    out_.line("command", text);
    commands_.perform(text);
}

// The host's own boxes are not shown; what it tells about its save still reaches the output.
void SimHost::storeNotice(const std::string& title, const std::string& text) {
    out_.line("log", "host: " + title + " | " + text);
}

void SimHost::answerPoint(int32_t) {
    ++pendingAnswers_;
}

void SimHost::deliverPendingAnswers() {
    for (; pendingAnswers_ > 0; --pendingAnswers_) nativeGetPoint(commands_.balance());
}

void SimHost::reset() {
    pendingAnswers_ = 0;
    exitRequested_ = false;
}

}  // namespace tidemew::sim
