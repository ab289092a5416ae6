#include "ads/main_thread_callback.h"

#include <gtest/gtest.h>

#include <thread>

#include "ads/ads_fixture.h"

namespace adsgame {
namespace {

using MainThreadCallbackDeathTest = AdsFixture;

// A service that called the game straight from its own thread, skipping the main-thread queue.
TEST_F(MainThreadCallbackDeathTest, AResultArrivingOnTheServicesThreadIsStoppedBeforeItTouchesTheUnit) {
    if (!engine::kMainThreadChecks) GTEST_SKIP() << "this build compiles the main-thread checks out";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int answers = 0;
    auto loaded = bus::mainThreadCallback(*inter, [&](int ad) { answers += ad; });
    loaded(1);
    EXPECT_EQ(answers, 1) << "on the main thread it passes the arguments on";
    EXPECT_DEATH(std::thread([&] { loaded(1); }).join(),
                 "^main-thread check failed: [^\n]*main_thread_callback_test.cpp:[0-9]+[^\n]*\n$");
}

}  // namespace
}  // namespace adsgame
