/*
 * Checks that seconds since 1970 become ISO text in UTC, rounded to the nearest millisecond, also
 * around leap days and before 1970.
 */
#include "platform/analytics_sdk/utc_timestamp.h"

#include <gtest/gtest.h>

namespace analytics {
namespace {

TEST(UtcTimestamp, IsoTextToTheMillisecond) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "1970-01-01T00:00:00.000Z"},
        {1798761600.0, "2027-01-01T00:00:00.000Z"},
        {1798761600.25, "2027-01-01T00:00:00.250Z"},
        {951782400.0 - 0.001, "2000-02-28T23:59:59.999Z"},
        {951868800.0, "2000-03-01T00:00:00.000Z"},      // after the leap day
        {1798761599.9996, "2027-01-01T00:00:00.000Z"},  // rounds up into the next year
        {-0.5, "1969-12-31T23:59:59.500Z"},
    };
    // A negative time borrows from the day before: -0.5 s is 86399.5 s into 31 December 1969.
    for (const auto& c : cases)
        EXPECT_EQ(utcTimestamp(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace analytics
