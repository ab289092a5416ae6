#include "level/parking_handling.h"

#include "level/game_play_info.h"
#include "level/task.h"
#include "level/tasks_handling.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"

namespace bus {

void ParkingHandling::describe(engine::TypeBuilder<ParkingHandling>& t) {
    t.name("ParkingHandling").op("ParkingFunc", &ParkingHandling::ParkingFunc);
}

// The bay reacts to the one collider of that name, not to a tag the bus's other colliders may share.
// A bay fires once, even when both parts of an articulated bus carry a parking collider.
void ParkingHandling::onTriggerEnter(engine::Collider& other) {
    if (other.object().name() != "Parking") return;
    log().info("Trigger Workin");
    if (!isCallPending("ParkingFunc")) callLater("ParkingFunc", kParkDelay);
}

// Whichever task is current is the one carried out, whichever bay fired.
void ParkingHandling::ParkingFunc() {
    Task* task = GamePlayInfo::entry(&GamePlayInfo::current_task);
    auto* tasks = GamePlayInfo::entry(&GamePlayInfo::task_handling);
    if (!task) {
        log().error(object().path() + ": ParkingHandling: there is no current task to carry out");
    } else if (!tasks) {
        log().error(object().path() +
                    ": ParkingHandling: no TasksHandling is registered to carry out the task");
    } else {
        tasks->TaskExecute(task->current_task_type);
    }
    removeMarker();
    log().info("ParkingFunc is Working!!!!!");
}

void ParkingHandling::removeMarker() {
    engine::SceneObject* parent = object().parent();
    engine::SceneObject* marker = parent ? parent->parent() : nullptr;
    if (marker) {
        world().destroy(*marker);
    } else {
        log().error(object().path() + ": ParkingHandling: the bay must sit two levels below its marker");
    }
}

}  // namespace bus
