#pragma once
#include <cstdint>
#include <ctime>

#include "engine/TimeMath.h"

namespace eng {

// Calendar time in whole seconds since the epoch, and local time in the process's time zone.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t now() const = 0;
    std::tm localTime(int64_t t) const;
};

class SystemClock : public Clock {
  public:
    int64_t now() const override;
};

// Driven by the simulator: a start time plus whole seconds moved on.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(int64_t start) : now_(start) {}
    int64_t now() const override { return now_; }
    void set(int64_t t) { now_ = t; }
    void advance(int64_t seconds) { now_ = timemath::add(now_, seconds); }

  private:
    int64_t now_;
};

}  // namespace eng
