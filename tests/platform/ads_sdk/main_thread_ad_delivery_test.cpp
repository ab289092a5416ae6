/*
 * Checks the handover of callbacks from other threads to the main one: deliver() may be called
 * from several threads at once, and the callbacks wait until the engine's next step.
 */
#include "platform/ads_sdk/main_thread_ad_delivery.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"

namespace engine::ads {
namespace {

class MainThreadAdDeliveryTest : public ::testing::Test {
  protected:
    // Declared in the order of need: the engine uses the clock, and the delivery uses the engine.
    ManualClock clock;
    Engine engine{clock};
    MainThreadAdDelivery delivery{engine};
};

// However many network threads hand results over, each one reaches the game once, on the main thread, in
// the order it was handed over by its thread.
TEST_F(MainThreadAdDeliveryTest, CallbacksFromManyThreadsRunOnceEachOnTheMainThreadAtTheNextFrame) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // One list for each thread, as order is promised only within a thread. The callbacks append
    // without a lock because they should all run on the main thread.
    std::vector<std::vector<int>> arrived(kThreads);
    int offMainThread = 0;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread> network;
    for (int t = 0; t < kThreads; ++t) {
        network.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                delivery.deliver([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    arrived[t].push_back(i);
                });
            }
        });
    }
    // Joining first puts all 2000 callbacks in the queue before the single frame that must run
    // them.
    for (auto& thread : network)
        thread.join();
    EXPECT_TRUE(arrived[0].empty()) << "nothing runs before the frame";
    clock.advance(1.0 / 60);
    engine.step();
    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(arrived[t].size(), static_cast<std::size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(arrived[t][i], i) << "thread " << t;
    }
}

}  // namespace
}  // namespace engine::ads
