#include "platform/java_bridge/frame_watchdog.h"

#include <gtest/gtest.h>

#include <atomic>

namespace javabridge {
namespace {

// Both clocks belong to the test: `now` is the main loop's time, `slept` the watchdog's own sleeps.
class FrameWatchdogTest : public testing::Test {
  protected:
    FrameWatchdogTest()
        : watchdog_({[this] { return now_.load(); }, 0.001, 5.0, [this] { return slept_.load(); }},
                    [this](double, std::int64_t) { ++reports_; }) {}
    void SetUp() override {
        watchdog_.start();
        ASSERT_TRUE(watchdog_.awaitLooks(2));
    }
    // Time passes: the main loop's by `seconds`, and the watchdog's sleep by `slept` seconds.
    void pass(double seconds, double slept) {
        now_ = now_ + seconds;
        slept_ = slept_ + slept;
        ASSERT_TRUE(watchdog_.awaitLooks(2));
    }

    std::atomic<double> now_{100.0};
    std::atomic<double> slept_{0.0};
    std::atomic<int> reports_{0};
    FrameWatchdog watchdog_;
};

TEST_F(FrameWatchdogTest, AStalledMainLoopIsReportedWhileTheWatchdogSleptOnTime) {
    for (int i = 0; i < 6; ++i) {
        pass(1.0, 0.001);
    }
    EXPECT_EQ(reports_.load(), 1);
}

TEST_F(FrameWatchdogTest, AStoppedProcessIsNotAStall) {
    // SIGSTOP, six seconds, SIGCONT: the watchdog's sleep overran as much as the main loop's time moved.
    pass(6.0, 6.0);
    pass(0, 0.001);
    EXPECT_EQ(reports_.load(), 0);
    // The stall time counts again from the moment the process went on.
    for (int i = 0; i < 4; ++i) {
        pass(1.0, 0.001);
    }
    EXPECT_EQ(reports_.load(), 0);
    pass(1.5, 0.001);
    EXPECT_EQ(reports_.load(), 1);
}

}  // namespace
}  // namespace javabridge
