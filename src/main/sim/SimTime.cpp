/*
 * Derives the calendar on demand from the start, elapsed frames and moves.
 */
#include "main/sim/SimTime.h"

#include <cmath>

#include "engine/TimeMath.h"

namespace tidemew::sim {

namespace tm = eng::timemath;

int64_t SimTime::framesFor(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kFramesPerSecond));
}

void SimTime::addFrames(int64_t frames) {
    frames_ = tm::add(frames_, frames);
}

void SimTime::moveCalendar(int64_t seconds) {
    moves_ = tm::add(moves_, seconds);
}

void SimTime::setCalendar(int64_t epoch) {
    // Solves calendar() for the moves: start 1000, 120 frames and epoch 5000 give 5000 - 1000 - 2
    // = 3998.
    moves_ = tm::sub(tm::sub(epoch, start_), frames_ / kFramesPerSecond);
}

int64_t SimTime::calendar() const {
    return tm::add(tm::add(start_, frames_ / kFramesPerSecond), moves_);
}

}  // namespace tidemew::sim
