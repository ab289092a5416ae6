/*
 * Carries out the current task and moves the level on. A task's TaskStart leads to TaskExecute,
 * which either completes the level or holds the bus at a stop; TaskComplete later ends the stop,
 * releasing the bus if another task follows and completing the level if not. The camera, vehicle
 * and game manager are fetched from GamePlayInfo at each use, and a missing one does not stop the
 * remaining steps.
 */
#include "level/tasks_handling.h"

#include "level/game_manager.h"
#include "level/game_play_info.h"
#include "level/task.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "vehicle/camera_control.h"
#include "vehicle/vehicle_control.h"

namespace bus {

void TasksHandling::describe(engine::TypeBuilder<TasksHandling>& t) {
    // TaskExecute has two overloads, so the cast picks the one taking a number for binding.
    t.name("TasksHandling")
        .op("TaskExecute", static_cast<void (TasksHandling::*)(int)>(&TasksHandling::TaskExecute))
        .op("TaskComplete", &TasksHandling::TaskComplete)
        .op("LevelComplete", &TasksHandling::LevelComplete);
}

void TasksHandling::TaskExecute(TaskType task) {
    switch (task) {
        case TaskType::TaskComplete:
            LevelComplete();
            break;
        case TaskType::PickDropCivilians:
            serveStop();
            break;
    }
}

// A number outside TaskType matches no case of the switch, so nothing happens.
void TasksHandling::TaskExecute(int task) {
    TaskExecute(static_cast<TaskType>(task));
}

// The bus stands still with the driving controls away while the player works the doors.
void TasksHandling::serveStop() {
    stopBus(true);
    setDrivingControls(false);
    if (auto* camera = GamePlayInfo::entry(&GamePlayInfo::camera_control)) camera->StopViewAnim();
    if (auto* manager = GamePlayInfo::entry(&GamePlayInfo::game_manager)) manager->DoorsBtn(0, true);
    log().info("Task Execute of PICKDROP Working");
}

// The registry's current task moves on only when the next task's first frame runs.
void TasksHandling::TaskComplete() {
    Task* task = GamePlayInfo::entry(&GamePlayInfo::current_task);
    if (!task) {
        log().error(object().path() + ": TasksHandling: there is no current task to complete");
        return;
    }
    // The call activates the next task as well as reporting whether there is one, so it is made
    // once and its result decides the rest.
    if (task->ActiveNextTask()) {
        releaseBus();
        log().info("If condition in Task Handling script working");
    } else {
        log().info("condition not working of Task Handling script ");
        LevelComplete();
    }
}

// Undoes serveStop when a further task follows. At the end of the chain it is not called, so
// completing the level does not hand the controls back.
void TasksHandling::releaseBus() {
    stopBus(false);
    setDrivingControls(true);
    if (auto* camera = GamePlayInfo::entry(&GamePlayInfo::camera_control)) camera->ChangeView();
}

void TasksHandling::LevelComplete() {
    log().info("Level Complete");
    if (auto* manager = GamePlayInfo::entry(&GamePlayInfo::game_manager)) {
        manager->ActivePanel(GameManager::kCompletePanel);
    } else {
        log().error(object().path() + ": TasksHandling: no GameManager is registered to complete the level");
    }
}

void TasksHandling::setDrivingControls(bool shown) {
    auto* manager = GamePlayInfo::entry(&GamePlayInfo::game_manager);
    if (manager && manager->vehicle_controls) manager->vehicle_controls->setActive(shown);
}

void TasksHandling::stopBus(bool stop) {
    if (auto* vehicle = GamePlayInfo::entry(&GamePlayInfo::vehicle_control)) vehicle->StopInput(stop);
}

}  // namespace bus
