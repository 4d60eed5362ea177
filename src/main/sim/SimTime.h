#pragma once
#include <cstdint>

namespace tidemew::sim {

// The simulator's virtual time. Frames come 60 a second; the calendar is the start time plus the
// whole seconds of virtual time elapsed, plus any moves made by the script. Elapsed time is
// counted in whole frames so that sixty frames are exactly one second. Every sum saturates.
class SimTime {
  public:
    static constexpr int kFramesPerSecond = 60;
    // A calendar time the script may set or reach by a move lies in 0 ... kLatestClock.
    static constexpr int64_t kLatestClock = int64_t{1} << 40;
    // The longest single wait, in seconds (a week).
    static constexpr int64_t kLongestWait = 604800;

    explicit SimTime(int64_t start) : start_(start) {}

    // round(seconds x 60): the frames a wait of that many seconds runs.
    static int64_t framesFor(double seconds);
    static bool isClockInRange(int64_t epoch) { return epoch >= 0 && epoch <= kLatestClock; }
    void addFrames(int64_t frames);
    void moveCalendar(int64_t seconds);
    void setCalendar(int64_t epoch);
    int64_t calendar() const;
    int64_t frames() const { return frames_; }

  private:
    int64_t start_;
    int64_t frames_ = 0;
    int64_t moves_ = 0;
};

}  // namespace tidemew::sim
