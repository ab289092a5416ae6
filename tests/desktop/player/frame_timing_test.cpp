/*
 * Checks frame statistics and frame pacing with made-up times, so nothing waits on a real clock.
 */
#include <gtest/gtest.h>

#include "desktop/player/frame_pacer.h"
#include "desktop/player/frame_stats.h"

namespace {

using desktop::FramePacer;
using desktop::FrameStats;

TEST(FrameStats, PercentilesAndRatesOfTheFramesSeen) {
    FrameStats stats;
    EXPECT_EQ(stats.percentile(0.99), 0);
    for (int i = 0; i < 99; ++i)
        stats.add(0.010);
    stats.add(0.100);
    // 99 * 0.010 + 0.100 = 1.09 seconds over 100 frames.
    EXPECT_NEAR(stats.mean(), 0.0109, 1e-9);
    EXPECT_DOUBLE_EQ(stats.percentile(0.99), 0.010) << "99 of 100 frames took 10 ms";
    EXPECT_DOUBLE_EQ(stats.percentile(1.0), 0.100);
    stats.add(0.100);
    // Of 101 frames only 99 were short, and 99% of 101 is 99.99, so the hundredth in order
    // decides.
    EXPECT_DOUBLE_EQ(stats.percentile(0.99), 0.100);
    // The two slow frames fill 0.2 s, and the other 0.8 s holds 80 of the short ones.
    EXPECT_NEAR(stats.recentRate(), 82, 1.5) << "the last second held 82 frames";
}

TEST(FramePacer, KeepsToThePeriodAndStartsAfreshWhenFarBehind) {
    // At 50 frames a second the period is 0.02 s, counted from the last deadline rather than from
    // now.
    EXPECT_DOUBLE_EQ(FramePacer::nextDeadline(10.0, 10.001, 50), 10.02);
    EXPECT_DOUBLE_EQ(FramePacer::nextDeadline(10.0, 10.03, 50), 10.02) << "a little late: no frame skipped";
    EXPECT_DOUBLE_EQ(FramePacer::nextDeadline(10.0, 11.0, 50), 11.0) << "far behind: no rush to catch up";
    EXPECT_DOUBLE_EQ(FramePacer::nextDeadline(10.0, 10.0, 0), 11.0) << "a rate of 0 is read as 1";
}

}  // namespace
