/*
 * Checks the level countdown: its text form, its running and stopping, and the needed time, medals
 * and stored records on completion. The first frame after openLevel reads the allotted time and
 * starts counting, so tests run a frame before they set the timer's fields by hand. While the
 * level runs, total_time is all the time granted so far; opening the complete panel replaces it
 * with the time needed, which is total_time minus the time left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/level_fixture.h"

namespace bustest {
namespace {

using bus::GameManager;
using bus::TimeSystem;

TEST(TimeText, WholeMinutesAndSecondsCutTowardsZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 125.7 gives 2 minutes and 5 seconds with the fraction dropped, and 59.99 does not round up
    // to a minute. Minutes may grow to three digits, and slightly negative values show zero
    // without a sign.
    for (const Case c :
         {Case{125.7f, "02:05"}, Case{59.99f, "00:59"}, Case{6000, "100:00"}, Case{-0.01f, "00:00"},
          Case{-0.3f, "00:00"}, Case{0, "00:00"}, Case{60, "01:00"}, Case{3599.9f, "59:59"}}) {
        EXPECT_EQ(TimeSystem::timeText(c.seconds), c.text) << c.seconds;
    }
}

// Level 5's stored records before a completion (best time 0: none yet) and what they must be after it.
struct Records {
    float storedBest;
    int storedMedals;
    float bestAfter;
    int medalsAfter;
};

class Countdown : public LevelFixture {
  protected:
    // Level 5, allotted 90 s, on a store that holds `r`'s records.
    void openLevelFive(const Records& r) {
        // A best time of 0 is not written at all, so the store really has no record in that case.
        if (r.storedBest > 0) storage->BestTime(5, r.storedBest);
        storage->Medals(5, r.storedMedals);
        storage->Level(9);
        openLevel(5, 0, 90);
    }
    void expectRecordsAndLeave(const Records& r) {
        EXPECT_FLOAT_EQ(storage->BestTime(5), r.bestAfter);
        EXPECT_EQ(storage->Medals(5), r.medalsAfter);
        // One test runs several cases in a single fixture, so the scene and the stored values must
        // go before the next case opens the level. Nothing may read the timer or the labels after
        // this call.
        world().unloadScene();
        prefs().deleteAll();
    }
    std::vector<bool> starsShown() const {
        std::vector<bool> shown;
        for (const auto& s : stars)
            shown.push_back(s->activeSelf());
        return shown;
    }
    // Plays level 5 (allotted 90 s) for `played` seconds of quarter-second frames and completes it.
    void completeAfter(float played) {
        // A played time of 60 becomes 240 frames. Quarter seconds are exact in binary, so the sums
        // do not drift and the tests can compare with EXPECT_FLOAT_EQ.
        frames(static_cast<int>(played * 4), 0.25);
        manager->ActivePanel(GameManager::kCompletePanel);
    }
};

TEST_F(Countdown, CareerCountsDownTheLevelsAllottedTime) {
    openLevel(5, 0, 90);
    frame(0.25);
    EXPECT_TRUE(timer->check);
    EXPECT_FLOAT_EQ(timer->total_time, 90);
    EXPECT_FLOAT_EQ(timer->time, 89.75f);
    EXPECT_EQ(timerLabel->text, "01:29");
    EXPECT_EQ(timer->timeFormat, "01:29");
}

TEST_F(Countdown, CompletedInTimeShowsTheTimeNeededAndThreeMedals) {
    // With 30 of 90 s left, 60 were needed. That replaces a stored best of 75 but not one of 50,
    // since the lower time wins; of the medals the higher count is kept.
    for (const Records r : {Records{0, 0, 60, 3}, Records{75, 2, 60, 3}, Records{50, 3, 50, 3}}) {
        SCOPED_TRACE(testing::Message() << "stored best " << r.storedBest << ", medals " << r.storedMedals);
        openLevelFive(r);
        completeAfter(60);
        EXPECT_FLOAT_EQ(timer->total_time, 60);
        EXPECT_EQ(neededLabel->text, "01:00");
        EXPECT_EQ(timer->medals, 3);
        EXPECT_THAT(starsShown(), ::testing::ElementsAre(true, true, true));
        expectRecordsAndLeave(r);
    }
}

TEST_F(Countdown, CompletedAfterAReviveShowsOneMedalAndKeepsBetterRecords) {
    for (const Records r : {Records{0, 0, 110, 1}, Records{120, 0, 110, 1}, Records{100, 2, 100, 2}}) {
        SCOPED_TRACE(testing::Message() << "stored best " << r.storedBest << ", medals " << r.storedMedals);
        openLevelFive(r);
        runOutOfTime();
        manager->VideoComplete();
        // The revive grants 120 s on top of the allotted 90. After 20 more seconds 100 are left,
        // so the time needed is 210 - 100 = 110.
        EXPECT_FLOAT_EQ(timer->total_time, 210);
        completeAfter(20);
        EXPECT_FLOAT_EQ(timer->total_time, 110);
        EXPECT_EQ(neededLabel->text, "01:50");
        EXPECT_EQ(timer->medals, 1);
        EXPECT_THAT(starsShown(), ::testing::ElementsAre(true, false, false));
        expectRecordsAndLeave(r);
    }
}

// Only reachable with a remaining time above the allotted one, which content can give through ResetTime.
TEST_F(Countdown, TwoMedalsWhenMuchMoreTimeIsLeftThanWasAllotted) {
    openLevel(5, 0, 90);
    frame(0.25);
    // With 121 of 150 s left, the time needed comes to 29.
    timer->time = 121;
    timer->total_time = 150;
    manager->ActivePanel(GameManager::kCompletePanel);
    EXPECT_FLOAT_EQ(timer->total_time, 29);
    EXPECT_EQ(timer->medals, 2);
    EXPECT_THAT(starsShown(), ::testing::ElementsAre(true, true, false));
}

TEST_F(Countdown, AFrameThatCrossesZeroShowsZeroAndOffersTheReviveOnce) {
    openLevel(5, 0, 90);
    frame(0.25);
    // A frame of 0.3 s takes this to -0.1, which the label cuts to zero. The negative value stays
    // in the field, since check is now false and later frames subtract nothing.
    timer->time = 0.2f;
    frame(0.3);
    EXPECT_NEAR(timer->time, -0.1f, 1e-5);
    EXPECT_EQ(timerLabel->text, "00:00");
    EXPECT_TRUE(panelOpen(GameManager::kRevivePanel));
    EXPECT_FALSE(timer->check);
    frames(20);
    EXPECT_NEAR(timer->time, -0.1f, 1e-5) << "the countdown step does not run again";
}

TEST_F(Countdown, PauseHoldsTheCountdownAndResumeLetsItRun) {
    openLevel(5, 0, 90);
    frame(0.25);
    manager->ControlsHandling("Pause");
    frames(20, 0.25);
    EXPECT_FLOAT_EQ(timer->time, 89.75f);
    manager->ControlsHandling("Resume");
    frame(0.25);
    EXPECT_FLOAT_EQ(timer->time, 89.5f);
}

TEST_F(Countdown, ScriptedStopAndResetOfTheCountdown) {
    openLevel(5, 0, 90);
    frame(0.25);
    timer->TimeStopResume(false);
    frame(0.25);
    EXPECT_FLOAT_EQ(timer->time, 89.75f);
    // The new time replaces what was left but is added to the total: 90 + 30 = 120. It also sets
    // the stopped countdown running again.
    timer->ResetTime(30);
    EXPECT_TRUE(timer->check);
    EXPECT_FLOAT_EQ(timer->time, 30);
    EXPECT_FLOAT_EQ(timer->total_time, 120);
}

TEST_F(Countdown, FreeDriveHasNoCountdown) {
    openLevel(5, /*mode=*/1, 90);
    // A text the timer would not produce, so any write to the label would show.
    timerLabel->text = "--:--";
    // 100 s in all, longer than the 90 s allotted.
    frames(400, 0.25);
    EXPECT_FALSE(timer->enabled());
    EXPECT_FALSE(timer->check);
    EXPECT_EQ(timer->time, 0);
    EXPECT_EQ(timer->total_time, 0);
    EXPECT_EQ(timerLabel->text, "--:--");
    EXPECT_FALSE(panelOpen(GameManager::kRevivePanel));
}

TEST_F(Countdown, ALevelWithoutAnAllottedTimeIsReported) {
    openLevel(5, 0, 90);
    // Three entries cover levels 0 to 2. The resize has to come before the first frame, because
    // the entry for level 5 is looked up there.
    timer->required_time.resize(3);
    frame();
    EXPECT_TRUE(logLines.contains("Canvas/Timer: TimeSystem.required_time has no entry for level 5"));
    EXPECT_FALSE(timer->check);
}

}  // namespace
}  // namespace bustest
