/*
 * Checks that a main-thread check belongs to the thread that made it, keeps that thread when
 * copied, and aborts the process when required elsewhere. The helper runs a callable on a second
 * thread, first directly against a check, then against an engine's own check and its work queue.
 * The death tests are skipped in builds that compile the checks out.
 */
#include "platform/engine/core/main_thread_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <thread>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"

namespace enginetest {
namespace {

using engine::MainThreadCheck;

// Joins before returning, so a callable may capture the caller's locals by reference and its
// results can be read straight after.
template <class Fn>
void onAnotherThread(Fn fn) {
    std::thread elsewhere(fn);
    elsewhere.join();
}

TEST(MainThreadCheck, TheMakingThreadIsTheMainOneWhereverTheCheckIsCopiedTo) {
    const MainThreadCheck check;
    check.require();
    EXPECT_TRUE(check.onMainThread());
    // Starts as true, so the expectation fails if the other thread never writes its answer.
    bool elsewhere = true;
    onAnotherThread([copy = check, &elsewhere] { elsewhere = copy.onMainThread(); });
    EXPECT_FALSE(elsewhere);
}

TEST(MainThreadCheck, AnEnginesMainThreadIsTheOneThatMadeIt) {
    engine::ManualClock clock;
    bool mainForItsMaker = false;
    std::optional<MainThreadCheck> carriedOut;
    onAnotherThread([&] {
        engine::Engine made(clock);
        mainForItsMaker = made.mainThreadCheck().onMainThread();
        // The engine dies with the lambda; only this copy outlives it and is asked on the test's
        // thread.
        carriedOut = made.mainThreadCheck();
    });
    EXPECT_TRUE(mainForItsMaker);
    EXPECT_FALSE(carriedOut->onMainThread());
}

using MainThreadCheckDeathTest = ::testing::Test;

TEST_F(MainThreadCheckDeathTest, AnotherThreadAbortsWithOneLineNamingTheCaller) {
    if (!engine::kMainThreadChecks) GTEST_SKIP() << "this build compiles the main-thread checks out";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MainThreadCheck check;
    EXPECT_DEATH(onAnotherThread([&] { check.require(); }),
                 "main-thread check failed: [^\n]*\\(.*main_thread_check_test.cpp:[0-9]+\\) ran off the main "
                 "thread");
}

TEST_F(MainThreadCheckDeathTest, DrainingTheEnginesQueueElsewhereAbortsBeforeAnythingRuns) {
    if (!engine::kMainThreadChecks) GTEST_SKIP() << "this build compiles the main-thread checks out";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine.mainThread().post([] { std::fputs("posted work ran\n", stderr); });
    // Anchored at both ends: output from the posted work would break the match.
    EXPECT_DEATH(onAnotherThread([&] { engine.mainThread().drain(); }),
                 "^main-thread check failed: drain \\([^\n]*main_thread_queue.cpp:[0-9]+\\) ran off the main "
                 "thread\n$");
}

}  // namespace
}  // namespace enginetest
