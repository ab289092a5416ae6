/*
 * Drives the level scene through its manager and checks what ends up visible, stored and logged.
 * Tests open a level through the fixture, send the manager a panel number or a button name, and
 * read the panels, the countdown and the stored progress back. Panels and flags change at once,
 * while countdown steps and scene changes need a frame to pass. Loops that open several levels
 * leave the previous scene before the next round, but the storage object lives on across them, so
 * a test sets stored progress before opening the level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/level_fixture.h"
#include "platform/engine/core/link_opener.h"

namespace bustest {
namespace {

using bus::GameManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LevelFlow : public LevelFixture {
  protected:
    // The indices come out in ascending order, which matters because ElementsAre compares position
    // by position.
    std::vector<int> activeRoots() const {
        std::vector<int> active;
        for (int i = 0; i < kLevelCount; ++i) {
            if (levelRoots[static_cast<std::size_t>(i)]->activeSelf()) active.push_back(i);
        }
        return active;
    }
};

TEST_F(LevelFlow, CareerActivatesTheChosenLevelRootAlone) {
    for (int level : {0, 3, 9}) {
        SCOPED_TRACE(level);
        // Empties the log so that the level line checked below has to come from this round's
        // opening.
        logLines.clear();
        openLevel(level);
        // Fails for an extra active root as well as for an inactive chosen one. The scene starts
        // with the even roots active, so for level 3 the manager has to switch off 0, 2, 4, 6 and
        // 8 and switch on 3.
        EXPECT_THAT(activeRoots(), ElementsAre(level));
        EXPECT_TRUE(logLines.contains("Level Level" + std::to_string(level)));
        EXPECT_TRUE(genericControls->child(1)->activeSelf());
        EXPECT_TRUE(manager->career_objective->activeSelf());
        EXPECT_FALSE(manager->free_drive_objective->activeSelf());
        world().unloadScene();
    }
}

TEST_F(LevelFlow, FreeDriveTouchesNoLevelRootAndHidesTheCareerControlAndObjective) {
    openLevel(3, /*mode=*/1);
    // The even roots are exactly the starting pattern. Had free drive treated the 3 as a career
    // level, the result would be root 3 alone.
    EXPECT_THAT(activeRoots(), ElementsAre(0, 2, 4, 6, 8)) << "as the scene gave them";
    EXPECT_FALSE(genericControls->child(1)->activeSelf());
    EXPECT_FALSE(manager->career_objective->activeSelf()) << "no stops to pick passengers up at";
    EXPECT_TRUE(manager->free_drive_objective->activeSelf());
    EXPECT_TRUE(genericControls->child(0)->activeSelf());
    EXPECT_FALSE(logLines.contains("Level Level"));
}

TEST_F(LevelFlow, CompletionUnlocksTheNextLevelOnlyFromTheFurthestLevelReached) {
    struct Case {
        int level;
        int stored;
        int storedAfter;
        int panel;
    };
    // Stored progress moves when the level played equals it: 0 with 0 stored gives 1, and 4 with 4
    // gives 5. Replaying level 1 with 6 stored leaves 6. Level 9 is the end of the range, so 9
    // stays 9 and panel 4 opens in place of panel 3. Level 8 with 9 stored shows that panel 4
    // depends on the level played, not on the progress stored.
    for (const Case c :
         {Case{0, 0, 1, 3}, Case{4, 4, 5, 3}, Case{1, 6, 6, 3}, Case{9, 9, 9, 4}, Case{8, 9, 9, 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", stored " << c.stored);
        storage->Level(c.stored);
        openLevel(c.level);
        // The request is the same in all five cases, so the choice between panels 3 and 4 is made
        // inside the manager.
        manager->ActivePanel(GameManager::kCompletePanel);
        EXPECT_EQ(storage->Level(), c.storedAfter);
        EXPECT_THAT(openPanels(), ElementsAre(c.panel));
        EXPECT_FALSE(timer->check) << "the countdown is suspended";
        world().unloadScene();
    }
}

TEST_F(LevelFlow, FailureStoresNoProgress) {
    storage->Level(4);
    openLevel(4);
    manager->ActivePanel(GameManager::kFailedPanel);
    EXPECT_EQ(storage->Level(), 4);
    EXPECT_THAT(openPanels(), ElementsAre(GameManager::kFailedPanel));
    // getInt also gives 0 for a key that does not exist, so this holds whether no medal entry was
    // written or a zero was.
    EXPECT_EQ(prefs().getInt("Medal 4"), 0);
}

TEST_F(LevelFlow, LevelsTwoAndSixAskForARatingUntilThePlayerRates) {
    // Levels 1 and 3 are the neighbours of level 2 and show that the question is tied to exact
    // level numbers, not to a range.
    for (int level : {1, 2, 3, 6}) {
        for (int panel : {GameManager::kFailedPanel, GameManager::kCompletePanel}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", panel " << panel);
            // With 9 stored, completing one of these levels cannot move the progress, so the
            // rounds do not influence each other.
            storage->Level(9);
            openLevel(level);
            manager->ActivePanel(panel);
            EXPECT_EQ(panelOpen(GameManager::kRateUsPanel), level == 2 || level == 6);
            // The rating panel opens beside the outcome panel and does not replace it.
            EXPECT_TRUE(panelOpen(panel));
            world().unloadScene();
        }
    }
}

TEST_F(LevelFlow, DismissAsksAgainNextTimeAndRateNeverAgain) {
    openLevel(2);
    manager->ActivePanel(GameManager::kFailedPanel);
    manager->ControlsHandling("Dismiss");
    EXPECT_FALSE(panelOpen(GameManager::kRateUsPanel));
    EXPECT_EQ(prefs().getInt("Rate_Us"), 0);
    // A stored 0 and an absent key look alike to getInt, so hasKey is what proves that Dismiss
    // wrote nothing.
    EXPECT_FALSE(prefs().hasKey("Rate_Us"));
    manager->ActivePanel(GameManager::kFailedPanel);
    // Stops the test here if the panel stayed closed, since the check that Rate closes it would
    // then pass without meaning anything.
    ASSERT_TRUE(panelOpen(GameManager::kRateUsPanel));

    manager->ControlsHandling("Rate");
    EXPECT_FALSE(panelOpen(GameManager::kRateUsPanel));
    EXPECT_EQ(prefs().getInt("Rate_Us"), 1);
    EXPECT_THAT(engine->system<engine::LinkOpener>().opened(),
                ElementsAre("https://store.example/store/apps/details?id=com.example.bus"));
    // Asks with the other outcome panel, level 2 still being open, so the stored answer is shown
    // to hold for completion as well as failure.
    manager->ActivePanel(GameManager::kCompletePanel);
    EXPECT_FALSE(panelOpen(GameManager::kRateUsPanel));
}

TEST_F(LevelFlow, EveryTimeUpOffersTheReviveAndEachVideoAddsTwoMinutes) {
    openLevel(0, 0, /*required=*/10);
    for (int revive = 1; revive <= 3; ++revive) {
        SCOPED_TRACE(revive);
        runOutOfTime();
        // Not an exact zero, because the last countdown step can carry the time below it.
        EXPECT_LE(timer->time, 0);
        EXPECT_FALSE(timer->check);
        manager->VideoComplete();
        EXPECT_FALSE(panelOpen(GameManager::kRevivePanel));
        EXPECT_TRUE(timer->check);
        // The remaining time is set to 120 rather than increased by it, so the overshoot below
        // zero is dropped. The total does add up: 130, 250 and 370 after the three revives.
        EXPECT_FLOAT_EQ(timer->time, 120);
        EXPECT_FLOAT_EQ(timer->total_time, 10 + 120.0f * revive);
    }
    frames(80, 0.25);  // 20 s of the last two minutes
    manager->ActivePanel(GameManager::kCompletePanel);
    // 370 s granted less 100 s left makes 270 s used, which the label shows as 04:30.
    EXPECT_FLOAT_EQ(timer->total_time, 370 - 100) << "the time needed";
    EXPECT_EQ(neededLabel->text, "04:30");
    EXPECT_EQ(timer->medals, 1);
}

TEST_F(LevelFlow, NoVideoLeadsToTheFailedPanel) {
    for (const char* way : {"CancelVideo", "FailureToShow"}) {
        SCOPED_TRACE(way);
        openLevel(0, 0, 5);
        runOutOfTime();
        // Compares as std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(way) == "CancelVideo") {
            manager->ControlsHandling(way);
        } else {
            manager->FailureToShow();
        }
        EXPECT_THAT(openPanels(), ElementsAre(GameManager::kFailedPanel));
        world().unloadScene();
    }
}

TEST_F(LevelFlow, OkOnTheFailedPanelOffersTheReviveAgainAtTheNextCountdownStep) {
    openLevel(0, 0, 5);
    runOutOfTime();
    manager->ControlsHandling("CancelVideo");
    manager->ControlsHandling("Ok");
    EXPECT_THAT(openPanels(), IsEmpty());
    EXPECT_TRUE(timer->check) << "sound and countdown resume";
    // The countdown resumes with its time still used up, so a single step is enough to bring the
    // revive panel back.
    frame();
    EXPECT_THAT(openPanels(), ElementsAre(GameManager::kRevivePanel));
    EXPECT_FALSE(timer->check);
}

TEST_F(LevelFlow, ResumeWhileTheRevivePanelIsOpenRestartsTheCountdownWhichOffersItAgain) {
    openLevel(0, 0, 5);
    runOutOfTime();
    manager->ControlsHandling("Resume");
    EXPECT_TRUE(timer->check);
    frame();
    EXPECT_TRUE(panelOpen(GameManager::kRevivePanel));
    // This is the telling check: the panel would count as open even if Resume had merely left it
    // so, but the countdown stops again just when the panel is activated anew.
    EXPECT_FALSE(timer->check) << "the revive panel's work ran again";
}

TEST_F(LevelFlow, PauseAndResume) {
    openLevel(0);
    frame();
    manager->ControlsHandling("Pause");
    EXPECT_EQ(timeScale(), 0);
    EXPECT_THAT(openPanels(), ElementsAre(GameManager::kPausePanel));
    EXPECT_FALSE(timer->check);
    manager->ControlsHandling("Resume");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_THAT(openPanels(), IsEmpty());
    EXPECT_TRUE(timer->check);
}

TEST_F(LevelFlow, HelpStopsTimeButLeavesTheCountdownRunning) {
    openLevel(0);
    frame();
    manager->ControlsHandling("Help");
    EXPECT_EQ(timeScale(), 0);
    EXPECT_THAT(openPanels(), ElementsAre(GameManager::kHelpPanel));
    // Unlike Pause, Help leaves the flag set, so it is the time scale alone that holds the
    // countdown still below.
    EXPECT_TRUE(timer->check);
    const float left = timer->time;
    frames(30);
    EXPECT_FLOAT_EQ(timer->time, left) << "no game time passes at scale 0";
    manager->ControlsHandling("HelpCancel");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_THAT(openPanels(), IsEmpty());
}

TEST_F(LevelFlow, OnlyPauseAndHelpStopTime) {
    openLevel(0);
    // The lower-case pause shows that names are matched by case, and NoSuchButton that an unknown
    // name also sets the scale back to 1.
    const char* names[] = {
        "Home",       "Pause",       "Restart", "Rate",        "Dismiss", "Next",  "WatchVideo",   "Help",
        "HelpCancel", "CancelVideo", "Ok",      "ObjectiveOk", "Resume",  "pause", "NoSuchButton", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const bool stops = std::string(name) == "Pause" || std::string(name) == "Help";
        // Starts from the opposite of the expected scale, so a command that left the scale alone
        // would be caught.
        engine->time().setTimeScale(stops ? 1.0f : 0.0f);
        manager->ControlsHandling(name);
        EXPECT_EQ(timeScale(), stops ? 0 : 1);
    }
}

TEST_F(LevelFlow, LeavingTheLevelLoadsTheSceneOfEachCommand) {
    struct Case {
        const char* command;
        int scene;
        int levelAfter;
    };
    for (const Case c : {Case{"Home", 1, 3}, Case{"Restart", 7, 3}, Case{"Next", 5, 4}}) {
        SCOPED_TRACE(c.command);
        std::string error;
        // The round before ended in another scene, so the level scene is made active first and the
        // check before the frame has a known starting point.
        ASSERT_TRUE(scenes().loadSceneNow(bus::scenes::kLevel, &error)) << error;
        openLevel(3);
        manager->ActivePanel(GameManager::kCompletePanel);
        // A Ref turns false once its object is destroyed, which lets the test see the manager go
        // without touching freed memory.
        engine::Ref<GameManager> level = manager;
        manager->ControlsHandling(c.command);
        EXPECT_EQ(scenes().activeSceneIndex(), bus::scenes::kLevel) << "not before the end of the frame";
        EXPECT_EQ(timeScale(), 1);
        frame();
        EXPECT_EQ(scenes().activeSceneIndex(), c.scene);
        EXPECT_FALSE(level) << "the level scene is gone";
        ASSERT_TRUE(bus::DataStorage::instance);
        EXPECT_EQ(storage->current_level, c.levelAfter);
    }
}

TEST_F(LevelFlow, ObjectiveOkClosesItsPanelAndLetsTheCountdownRun) {
    openLevel(0);
    // The panel is opened and the countdown stopped by hand, so both changes below must come from
    // ObjectiveOk.
    dialogues->child(GameManager::kObjectivePanel)->setActive(true);
    timer->check = false;
    manager->ControlsHandling("ObjectiveOk");
    EXPECT_THAT(openPanels(), IsEmpty());
    EXPECT_TRUE(timer->check);
}

TEST_F(LevelFlow, ScreenControlsShowTheirGroups) {
    openLevel(0);
    timer->check = false;
    manager->GenericControls(false);
    EXPECT_FALSE(genericControls->activeSelf());
    EXPECT_TRUE(timer->check) << "whatever the argument";
    EXPECT_TRUE(info->game_start);

    manager->SingleControlUI(true);
    manager->DualControlUI(false);
    manager->VehicleControls(false);
    EXPECT_TRUE(manager->single_control_UI->activeSelf());
    EXPECT_FALSE(manager->dual_control_UI->activeSelf());
    EXPECT_FALSE(manager->vehicle_controls->activeSelf());

    manager->DoorsBtn(1, true);
    EXPECT_TRUE(taskButtons->child(1)->activeSelf());
    EXPECT_FALSE(taskButtons->child(0)->activeSelf());
    EXPECT_TRUE(logLines.contains("Door-Btn_ChildCloseDoors"));
}

TEST_F(LevelFlow, RegistryStartsUnstartedAndManagerReportsItsLifecycle) {
    openLevel(0);
    EXPECT_EQ(bus::GamePlayInfo::instance.get(), info);
    EXPECT_FALSE(info->game_start);
    // Checked straight after opening, whereas the start line is looked for after a frame.
    EXPECT_TRUE(logLines.contains("Enable"));
    frame();
    EXPECT_TRUE(logLines.contains("Start"));
    manager->object().setActive(false);
    EXPECT_TRUE(logLines.contains("Disable"));
}

TEST_F(LevelFlow, MissingPanelsAndRootsAreReportedWithoutStoppingTheRest) {
    openLevel(12);
    EXPECT_TRUE(logLines.contains("GameManager: GameManager.levels has no root for level 12"));
    // Set by hand so that the false read below can be credited to ActivePanel.
    timer->check = true;
    manager->ActivePanel(8);
    EXPECT_TRUE(logLines.contains("GameManager: GameManager.dialogues has no child 8"));
    EXPECT_FALSE(timer->check) << "the rest of the panel's work still happened";
    manager->DoorsBtn(2, true);
    EXPECT_TRUE(logLines.contains("GameManager: GameManager.task_buttons has no child 2"));
}

// Built on GameFixture rather than LevelFixture, so that no storage object exists when the manager
// looks for one.
class LevelWithoutRunState : public GameFixture {};

TEST_F(LevelWithoutRunState, ALevelOpenedWithoutTheMenusReportsTheMissingStorage) {
    bus::GameManager* manager = nullptr;
    world().build([&] {
        object("Registry").addComponent<bus::GamePlayInfo>();
        manager = object("GameManager").addComponent<bus::GameManager>();
        manager->dialogues = &object("Dialogues");
        for (int i = 0; i < 8; ++i)
            object("Panel" + std::to_string(i), manager->dialogues.get()).setActive(false);
    });
    EXPECT_TRUE(logLines.contains("GameManager: GameManager found no DataStorage"));
    manager->ActivePanel(GameManager::kCompletePanel);
    EXPECT_TRUE(manager->dialogues->child(3)->activeSelf());
    // No expectation follows: the test passes if the command and the next frame run through
    // without a storage object.
    manager->ControlsHandling("Next");
    frame();
}

}  // namespace
}  // namespace bustest
