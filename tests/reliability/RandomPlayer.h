#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace tidemew::reliability {

class GameProcess;

// Plays the game at random: touches the buttons on screen, touches and swipes anywhere (the
// catch grid most of all), lets time pass, leaves and returns, moves the calendar clock by up to
// years either way, presses Back and builds any screen directly.
class RandomPlayer {
  public:
    RandomPlayer(GameProcess& game, uint32_t seed) : game_(&game), random_(seed) {}
    void setGame(GameProcess& game) { game_ = &game; }

    // One step; what it did, for messages.
    std::string step();
    // Builds the screen of the catalog at `index` and lets its fade finish.
    std::string buildScreen(size_t index);
    // Touches one of the buttons on screen, if there is any.
    std::string touchButton();

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float between(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }
    std::string touchAnywhere();
    std::string swipeGrid();
    std::string waitAWhile();
    std::string leaveAndReturn();
    std::string moveClock();
    std::string pressBack();

    GameProcess* game_;
    std::mt19937 random_;
};

}  // namespace tidemew::reliability
