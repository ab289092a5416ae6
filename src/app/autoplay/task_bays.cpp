/*
 * Finds the bay to drive to from a cached list. The task's object tree is walked again only when
 * the current task differs from the remembered one.
 */
#include "app/autoplay/task_bays.h"

#include "level/game_play_info.h"
#include "level/parking_handling.h"
#include "level/task.h"

namespace app {

const engine::SceneObject* TaskBays::current() {
    bus::Task* task = bus::GamePlayInfo::entry(&bus::GamePlayInfo::current_task);
    if (!task || !task->object().activeInHierarchy()) return nullptr;
    if (task != task_.get()) {
        task_ = *task;
        bays_.clear();
        gather(task->object());
    }
    for (const auto& bay : bays_) {
        if (bay && bay->activeInHierarchy()) return bay.get();
    }
    return nullptr;
}

void TaskBays::gather(engine::SceneObject& object) {
    // An object is tested before its children, which gives the depth-first order current() picks
    // by.
    if (object.getComponent<bus::ParkingHandling>()) bays_.emplace_back(object);
    for (const auto& child : object.children())
        gather(*child);
}

}  // namespace app
