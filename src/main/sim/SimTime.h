#pragma once
#include <cstdint>

namespace tidemew::sim {

// The simulator's virtual time. Frames come 60 a second; the calendar is the start time plus the
// whole seconds of virtual time elapsed, plus any moves made by the script. Elapsed time is
// counted in whole frames so that sixty frames are exactly one second.
class SimTime {
  public:
    static constexpr int kFramesPerSecond = 60;
    explicit SimTime(int64_t start) : start_(start) {}

    // round(seconds x 60): the frames a wait of that many seconds runs.
    static int64_t framesFor(double seconds);
    void addFrames(int64_t frames) { frames_ += frames; }
    void moveCalendar(int64_t seconds) { moves_ += seconds; }
    void setCalendar(int64_t epoch) { moves_ = epoch - start_ - frames_ / kFramesPerSecond; }
    int64_t calendar() const { return start_ + frames_ / kFramesPerSecond + moves_; }
    int64_t frames() const { return frames_; }

  private:
    int64_t start_;
    int64_t frames_ = 0;
    int64_t moves_ = 0;
};

}  // namespace tidemew::sim
