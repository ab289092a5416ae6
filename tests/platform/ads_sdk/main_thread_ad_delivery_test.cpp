#include "platform/ads_sdk/main_thread_ad_delivery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine::ads {
namespace {

// Somebody drains the main-thread queue from another thread: the game callback would race the frame.
void drainOffTheMainThread(Engine& engine) {
    std::thread elsewhere([&] { engine.mainThread().drain(); });
    elsewhere.join();
}

TEST(MainThreadAdDeliveryDeathTest, ACallbackRunningOffTheMainThreadIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ManualClock clock;
    Engine engine(clock);
    CapturingLogSink lines;
    engine.log().setSink(&lines);
    MainThreadAdDelivery delivery(engine);
    bool ran = false;
    delivery.deliver([&] { ran = true; });
#ifdef NDEBUG
    drainOffTheMainThread(engine);
    EXPECT_TRUE(lines.contains("ad callback ran off the main thread"));
    EXPECT_TRUE(ran) << "reported, not lost";
#else
    EXPECT_DEATH(drainOffTheMainThread(engine), "ad callback ran off the main thread");
    EXPECT_FALSE(ran);
#endif
}

}  // namespace
}  // namespace engine::ads
