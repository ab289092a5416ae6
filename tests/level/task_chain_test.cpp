/*
 * Plays the task chain of a career level through its scene objects and checks which task is
 * current, which controls and panels show, and what is logged. A stop is driven by the fixture's
 * order of calls: build the tasks, run the first frame with begin(), serve the stop through the
 * door buttons, then step frames until the doors log their last line. What happens next depends on
 * next_task: a linked task is activated and becomes current on its own first frame, while a stop
 * without one completes the level. The remaining tests cover a finish task, missing children and
 * pose markers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/stop_fixture.h"

namespace bustest {
namespace {

using bus::GameManager;
using bus::TaskType;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component of the default order, reading the registry's current task on its first frame the way
// the vehicle's placement does.
class CurrentTaskProbe : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CurrentTaskProbe>& t) { t.name("CurrentTaskProbe"); }
    // The value is kept from the moment of start, so a task registered later in the same frame
    // would not hide a wrong order.
    void start() override { seen = bus::GamePlayInfo::entry(&bus::GamePlayInfo::current_task); }
    bus::Task* seen = nullptr;
};

class TaskChain : public StopFixture {
  protected:
    // Opens the doors with everyone boarding one at a time, and closes them once the button shows.
    void serveStop() {
        // Eight draws are rigged, as many as the stop has waiting figures: two groups of four.
        openDoors({1, 1, 1, 1, 1, 1, 1, 1});
        // The close button must be up before it is pressed. The extra 0.1 s is six frames at the
        // fixture's sixty per second.
        seconds(bus::DoorsAnimation::kCloseButtonDelay + 0.1);
        press(1);
    }
    // Frames until the doors' last step has run.
    void untilStopEnds() {
        // The loop ends on the very frame that logs the line, so a caller can look at the state
        // before the next task has had a frame. The limit of 600 frames, ten seconds, turns a stop
        // that never ends into a failure instead of a hang.
        for (int i = 0; i < 600 && !logLines.contains("Task Complete"); ++i)
            frame();
        // A failed ASSERT returns from this helper only; the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(logLines.contains("Task Complete"));
    }
    bool drivingControlsShown() const { return manager->vehicle_controls->activeSelf(); }
    // Keeps the order of logging, so an ElementsAre on the result also proves that no other error
    // was logged.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : logLines.lines()) {
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }
};

TEST_F(TaskChain, TheFirstTaskIsCurrentBeforeComponentsOfDefaultOrderStart) {
    CurrentTaskProbe* probe = &spawn<CurrentTaskProbe>("Vehicle");  // Earlier in scene order.
    twoStops();
    begin();
    EXPECT_EQ(probe->seen, first);
    EXPECT_EQ(info->current_task.get(), first);
    EXPECT_EQ(first->positions.get(), first->object().child(0));
    EXPECT_EQ(first->civilians.get(), first->object().findChild("Civilians"));
    EXPECT_EQ(first->civilians_drop_target.get(), first->object().findChild("DropPoints"));
    EXPECT_FALSE(second->positions) << "a task waiting in the chain has had no first frame";
}

TEST_F(TaskChain, ParkingForAStopFreezesTheDrivingAndOffersTheDoors) {
    twoStops();
    begin();
    EXPECT_TRUE(drivingControlsShown());
    tasks->TaskExecute(TaskType::PickDropCivilians);
    EXPECT_FALSE(drivingControlsShown());
    EXPECT_TRUE(buttonShown(0));
    EXPECT_FALSE(buttonShown(1));
    EXPECT_TRUE(logLines.contains("Task Execute of PICKDROP Working"));
    EXPECT_THAT(openPanels(), IsEmpty());
}

TEST_F(TaskChain, AServedStopHandsOverToTheNextTaskOneFrameLater) {
    twoStops();
    begin();
    serveStop();
    untilStopEnds();
    // The doors' last step has activated the second task, but that task registers itself only on
    // its first frame. Hence current_task is checked once before and once after the single frame()
    // below.
    EXPECT_TRUE(second->object().activeSelf());
    EXPECT_TRUE(logLines.contains("WORKINGGG"));
    EXPECT_TRUE(logLines.contains("If condition in Task Handling script working"));
    EXPECT_TRUE(drivingControlsShown()) << "the bus is the player's again";
    EXPECT_EQ(info->current_task.get(), first) << "until the next task's first frame";
    frame();
    EXPECT_EQ(info->current_task.get(), second);
    EXPECT_THAT(openPanels(), IsEmpty());
    EXPECT_TRUE(first->object().activeSelf()) << "a done task stays, with its passengers";
}

TEST_F(TaskChain, TheLastStopCompletesTheLevelWhenItsDoorsClose) {
    // next_task stays unset, which is what makes this stop the last one.
    first = &addTask("Stop1", TaskType::PickDropCivilians, true);
    begin();
    serveStop();
    untilStopEnds();
    EXPECT_TRUE(logLines.contains("condition not working of Task Handling script "));
    EXPECT_TRUE(logLines.contains("Level Complete"));
    EXPECT_FALSE(logLines.contains("WORKINGGG"));
    EXPECT_THAT(openPanels(), ElementsAre(GameManager::kCompletePanel));
    EXPECT_FALSE(drivingControlsShown()) << "the bus stays frozen behind the panel";
    EXPECT_EQ(info->current_task.get(), first);
}

TEST_F(TaskChain, AFinishCompletesTheLevelAtOnceAndNeedsNoPassengers) {
    bus::Task& finish = addTask("Finish", TaskType::TaskComplete, true);
    begin();
    EXPECT_EQ(info->current_task.get(), &finish);
    EXPECT_FALSE(finish.civilians);
    EXPECT_THAT(errors(), IsEmpty()) << "it looks for no Civilians or DropPoints";
    finish.TaskStart();
    EXPECT_TRUE(logLines.contains("Level Complete"));
    EXPECT_THAT(openPanels(), ElementsAre(GameManager::kCompletePanel));
}

TEST_F(TaskChain, AStopWithoutItsPassengerChildrenSaysWhatIsMissing) {
    bus::Task* bare = nullptr;
    world().build([&] {
        // The type is left at its default, which is handled as a stop. "Positions" is supplied so
        // that just the two passenger children are lacking.
        bare = object("Bare", levelRoots[0].get()).addComponent<bus::Task>();
        object("Positions", &bare->object());
    });
    begin();
    EXPECT_THAT(errors(), ElementsAre("Levels/Level0/Bare: Task: a stop needs a child named \"Civilians\"",
                                      "Levels/Level0/Bare: Task: a stop needs a child named \"DropPoints\""));
}

TEST_F(TaskChain, PoseMarkersAreReadInTheWorld) {
    bus::Task* task = nullptr;
    world().build([&] {
        auto& o = object("Turned", levelRoots[0].get());
        o.setPosition({10, 0, 0});
        o.setEulerAngles({0, 90, 0});
        task = o.addComponent<bus::Task>();
        task->current_task_type = TaskType::TaskComplete;
        auto& marker = object("Start", &object("Positions", &o));
        // The parent's quarter turn about y carries local +z onto world +x, so 5 ahead of a parent
        // at x 10 gives x 15 and z 0. The turns add up in the same way: 90 + 30 = 120.
        marker.setLocalPosition({0, 0, 5});
        marker.setLocalEulerAngles({0, 30, 0});
    });
    begin();
    const Vec3 at = task->Positions(0);
    EXPECT_NEAR(at.x, 15, 1e-4);
    EXPECT_NEAR(at.z, 0, 1e-4);
    EXPECT_NEAR(task->Rotations(0).y, 120, 1e-3);

    // The task has a single marker, index 0, so -1 and 1 are the nearest indices outside the
    // range. Both calls return zero and log a line each, which is why the same text is expected
    // twice; the log is cleared so each index is judged alone.
    for (int bad : {-1, 1}) {
        SCOPED_TRACE(bad);
        logLines.clear();
        EXPECT_EQ(task->Positions(bad), Vec3::zero());
        EXPECT_EQ(task->Rotations(bad), Vec3::zero());
        EXPECT_THAT(errors(),
                    ElementsAre("Levels/Level0/Turned: Task.positions has no child " + std::to_string(bad),
                                "Levels/Level0/Turned: Task.positions has no child " + std::to_string(bad)));
    }
}

}  // namespace
}  // namespace bustest
