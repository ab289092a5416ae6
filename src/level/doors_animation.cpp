/*
 * Runs the door part of a stop as a chain of delayed calls. OpenDoors swings the doors, lets the
 * current task handle its passengers and, ten seconds later, offers the close button; CloseDoors
 * swings them back and, 1.5 seconds later, tells TasksHandling that the task is over. Both go
 * through DoorsAnim, which drives the animators that AnimatorAssign stored two seconds after
 * start. The other components are looked up in GamePlayInfo at the moment of use, so a missing one
 * costs only the step that needs it.
 */
#include "level/doors_animation.h"

#include "level/game_manager.h"
#include "level/game_play_info.h"
#include "level/task.h"
#include "level/tasks_handling.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "vehicle/sound_manager.h"

namespace bus {

// The names this class gives to callLater are registered here as ops, so a name has to change in
// both places.
void DoorsAnimation::describe(engine::TypeBuilder<DoorsAnimation>& t) {
    t.name("DoorsAnimation")
        .field("animator", &DoorsAnimation::animator)
        .op("AnimatorAssign", &DoorsAnimation::AnimatorAssign)
        .op("OpenDoors", &DoorsAnimation::OpenDoors)
        .op("EnableCloseDoorButton", &DoorsAnimation::EnableCloseDoorButton)
        .op("CloseDoors", &DoorsAnimation::CloseDoors)
        .op("TaskComplete", &DoorsAnimation::TaskComplete);
}

void DoorsAnimation::start() {
    callLater("AnimatorAssign", kAssignDelay);
}

void DoorsAnimation::AnimatorAssign() {
    GamePlayInfo* info = GamePlayInfo::instance.get();
    if (!info) {
        log().error(object().path() + ": DoorsAnimation: there is no GamePlayInfo to find the bus in");
        return;
    }
    // Fixes the size at two whatever the scene stored, so both indexes below exist. A part without
    // a door set leaves its entry null, and DoorsAnim skips it.
    animator.resize(2);
    animator[0] = doorSetOf(info->player, "player");
    animator[1] = doorSetOf(info->bus_back_part, "bus_back_part");
}

// A door set swings every child of its object, so it sits on the bus part itself or on a child that
// holds only the door leaves; the seated figures' walking animations are not it.
engine::Animator* DoorsAnimation::doorSetOf(const engine::Ref<engine::SceneObject>& part, const char* field) {
    if (part) {
        for (engine::Animator* candidate : part->getComponentsInChildren<engine::Animator>(true)) {
            if (candidate->controller == engine::AnimatorController::DoorSet) return candidate;
        }
    }
    log().error(object().path() + ": DoorsAnimation: GamePlayInfo." + field + " has no door animation");
    return nullptr;
}

void DoorsAnimation::OpenDoors() {
    DoorsAnim(1, kOpenDoorsButton);
    if (auto* task = GamePlayInfo::entry(&GamePlayInfo::current_task)) {
        task->CivilianHandling();
    } else {
        log().error(object().path() + ": DoorsAnimation: there is no current task to serve");
    }
    callLater("EnableCloseDoorButton", kCloseButtonDelay);
}

// Nothing waits for the passengers: the doors may close while some are still walking.
void DoorsAnimation::EnableCloseDoorButton() {
    if (auto* manager = GamePlayInfo::entry(&GamePlayInfo::game_manager))
        manager->DoorsBtn(kCloseDoorsButton, true);
}

void DoorsAnimation::CloseDoors() {
    DoorsAnim(-1, kCloseDoorsButton);
    log().info("Close Doors working");
    callLater("TaskComplete", kCompleteDelay);
}

// state_value is 1 to open and -1 to close. The button just used is hidden in the same call, so it
// cannot be pressed again while the stop goes on.
void DoorsAnimation::DoorsAnim(int state_value, int btn_index) {
    for (const auto& doors : animator) {
        if (doors) doors->setFloat(engine::Animator::kOpenClose, static_cast<float>(state_value));
    }
    if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) sound->Door();
    if (auto* manager = GamePlayInfo::entry(&GamePlayInfo::game_manager)) manager->DoorsBtn(btn_index, false);
}

void DoorsAnimation::TaskComplete() {
    log().info("Task Complete");
    if (auto* tasks = GamePlayInfo::entry(&GamePlayInfo::task_handling)) {
        tasks->TaskComplete();
    } else {
        log().error(object().path() + ": DoorsAnimation: no TasksHandling is registered to end the stop");
    }
}

}  // namespace bus
