#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/case_names.h"
#include "app/level_run_fixture.h"
#include "app/script_ending.h"
#include "platform/analytics_sdk/analytics_service.h"

namespace apptest {
namespace {

// The level's analytics component once its dependency check has come back, so its events are sent.
class Analytics : public LevelRun {
  protected:
    void SetUp() override {
        LevelRun::SetUp();
        pass("frames 2");
    }
};

// The host waits for the check at the end of the frame that started it, as it waits for a scene's
// parsing, so its answer comes in the next frame in every run, whatever the disk or the scheduler do.
TEST_F(LevelRun, TheDependencyCheckAnswersInTheFrameAfterItStarted) {
    pass("frames 1\nexpect-field AnalyticsInitialization dependencyStatus UnavailableOther");
    pass("frames 1\nexpect-field AnalyticsInitialization dependencyStatus Available");
    EXPECT_TRUE(bus::AnalyticsInitialization::analyticsInitialized);
}

TEST_F(Analytics, EventChecksLookOnlySinceTheLastExpectEvent) {
    pass(
        "call AnalyticsInitialization LogEvent level_start\nexpect-no-event level_end\nexpect-event "
        "level_start");
    pass(
        "expect-no-event level_start\ncall AnalyticsInitialization LogEvent level_end\nexpect-event "
        "level_end");
    auto outcome = run("expect-event level_end");
    EXPECT_EQ(outcome.status, app::kExitFailed) << "an event counts for one expect-event only";
    EXPECT_THAT(outcome.err, ::testing::HasSubstr("found no event sent since the last expect-event"));
}

class AnalyticsEnding : public EndingTable<Analytics> {};

TEST_P(AnalyticsEnding, SaysWhatWasExpectedAndFound) {
    expectEnding();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AnalyticsEnding,
    ::testing::Values(Ending{"call AnalyticsInitialization LogEvent a\ncall AnalyticsInitialization LogEvent "
                             "b\nexpect-event c",
                             kFailed, "expected event c sent, found only a, b"},
                      Ending{"call AnalyticsInitialization LogEvent a\nexpect-no-event a", kFailed,
                             "expected no event a sent, found one since the last expect-event"},
                      Ending{"expect-event", kUnreadable, "usage: expect-event NAME"}),
    CaseNumber());

// Before the check has come back the game drops its events, and a script must see that nothing went.
TEST_F(LevelRun, EventsTheGameDroppedWereNotSent) {
    pass("call AnalyticsInitialization LogEvent early\nexpect-no-event early");
    EXPECT_EQ(run("expect-event early").status, app::kExitFailed);
}

}  // namespace
}  // namespace apptest
