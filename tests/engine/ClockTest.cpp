/*
 * Checks the engine's two clocks: a virtual clock must break a timestamp into calendar fields by
 * the TZ of the process, and the system clock must agree with std::time. The first test walks a
 * table of zones and instants and swaps TZ for each row through a scope guard, so one row's zone
 * can't leak into the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <string>

#include "engine/Clock.h"

namespace {

// Sets TZ for the scope of a test and puts the old value back.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        const char* old = getenv("TZ");
        // Copied into a string because setenv below may invalidate the pointer getenv returned.
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    bool had_ = false;
    std::string old_;
};

TEST(ClockTest, LocalTimeFollowsTheProcessTimeZone) {
    struct Case {
        const char* zone;
        int64_t t;
        int year, mon, mday, hour, min, wday;
    };
    // Months count from 0 and weekdays from Sunday = 0, as in std::tm. 23:00 UTC on 31 December is
    // 8:00 the next day at +9 hours, so year, month, day and weekday all change.
    const Case cases[] = {
        {"UTC", 1767268800, 2026, 0, 1, 12, 0, 4},
        {"Asia/Tokyo", 1767268800, 2026, 0, 1, 21, 0, 4},
        {"America/New_York", 1767268800, 2026, 0, 1, 7, 0, 4},
        {"Asia/Tokyo", 1767222000, 2026, 0, 1, 8, 0, 4},  // 2025-12-31 23:00 UTC
        {"UTC", 1767222000, 2025, 11, 31, 23, 0, 3},
        {"Asia/Kolkata", 0, 1970, 0, 1, 5, 30, 4},
    };
    eng::VirtualClock clock(0);
    for (const Case& c : cases) {
        TimeZone tz(c.zone);
        std::tm tm = clock.localTime(c.t);
        EXPECT_EQ(tm.tm_year + 1900, c.year) << c.zone << " " << c.t;
        EXPECT_EQ(tm.tm_mon, c.mon) << c.zone << " " << c.t;
        EXPECT_EQ(tm.tm_mday, c.mday) << c.zone << " " << c.t;
        EXPECT_EQ(tm.tm_hour, c.hour) << c.zone << " " << c.t;
        EXPECT_EQ(tm.tm_min, c.min) << c.zone << " " << c.t;
        EXPECT_EQ(tm.tm_wday, c.wday) << c.zone << " " << c.t;
    }
}

TEST(ClockTest, SystemClockIsTheCalendarTime) {
    eng::SystemClock clock;
    // Reading std::time on both sides allows for a second ticking over during the test.
    int64_t before = static_cast<int64_t>(std::time(nullptr));
    int64_t now = clock.now();
    int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
