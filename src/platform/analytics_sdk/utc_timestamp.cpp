/*
 * Splits a time given in seconds since 1970 into a calendar day and a time of day, and prints both
 * as one UTC text.
 */
#include "platform/analytics_sdk/utc_timestamp.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace analytics {

std::string utcTimestamp(double utcSeconds) {
    using namespace std::chrono;
    // Rounded once, in milliseconds, so that 59.9996 s carries into the next minute instead of printing 60.
    const sys_time<milliseconds> at{milliseconds(std::llround(utcSeconds * 1000.0))};
    // Floor rounds toward the past, so times before 1970 keep a positive clock: -0.5 s falls on
    // 1969-12-31 at 23:59:59.500.
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss clock{at - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace analytics
