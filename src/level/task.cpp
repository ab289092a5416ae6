/*
 * Runs one task of the chain: it registers itself as the current task on its first frame, hands
 * its kind to TasksHandling and, at a stop, serves the bus doors. CivilianHandling goes over the
 * doors, and each one either sends figures from the stop walking to the bus or lets figures out by
 * a delayed routine. The routines run on over later frames, so they hold engine references and
 * test them again after waiting. The public pick and drop indexes are scratch values, set anew for
 * each door served.
 */
#include "level/task.h"

#include <string>

#include "level/game_play_info.h"
#include "level/pick_functionality.h"
#include "level/tasks_handling.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/quat.h"
#include "progress/scene_data.h"

namespace bus {

namespace {

// Figures turn on the ground only, so they stay upright whatever height their target is at.
void faceOnGround(engine::SceneObject& figure, engine::Vec3 point) {
    // A squared length under 1e-8 is a distance under 0.0001: the target is level with the
    // figure's own spot on the ground, so there is no heading to take and the rotation stays as it
    // was.
    engine::Vec3 direction = point - figure.position();
    direction.y = 0;
    if (direction.lengthSquared() < 1e-8f) return;
    figure.setRotation(engine::Quat::lookRotation(direction, engine::Vec3::up()));
}

engine::Animator* walkAnimation(const engine::SceneObject& figure) {
    engine::Animator* animation = figure.getComponent<engine::Animator>();
    if (!animation) figure.engine().log().error(figure.path() + ": a walking figure needs an Animator");
    return animation;
}

void setForward(const engine::SceneObject& figure, float forward) {
    if (engine::Animator* animation = walkAnimation(figure))
        animation->setFloat(engine::Animator::kForward, forward);
}

// Polled every 0.1 s by DropTargetLook, so a missing Animator is not logged here; it counts as
// standing still and ends that routine.
bool walking(const engine::SceneObject& figure) {
    const auto* animation = figure.getComponent<engine::Animator>();
    return animation && animation->getFloat(engine::Animator::kForward) > 0;
}

}  // namespace

void Task::describe(engine::TypeBuilder<Task>& t) {
    t.name("Task")
        .order(kExecutionOrder)
        .field("current_task_type", &Task::current_task_type)
        .field("next_task", &Task::next_task)
        .field("positions", &Task::positions)
        .field("civilians", &Task::civilians)
        .field("civilians_drop_target", &Task::civilians_drop_target)
        .field("civilian_pick_index", &Task::civilian_pick_index)
        .field("civilian_drop_index", &Task::civilian_drop_index)
        .field("civilian_group", &Task::civilian_group)
        .op("TaskStart", &Task::TaskStart)
        .op("CivilianHandling", &Task::CivilianHandling);
}

// A finish needs neither passengers nor drop points, so it does not look for them.
void Task::start() {
    if (GamePlayInfo* info = GamePlayInfo::instance.get()) {
        info->current_task = *this;
    } else {
        log().error(object().path() + ": Task: there is no GamePlayInfo to register with");
    }
    // The first child holds the pose markers for both kinds of task, so the order of the children
    // matters.
    positions = object().child(0);
    if (current_task_type != TaskType::PickDropCivilians) return;
    civilians = stopChild("Civilians");
    civilians_drop_target = stopChild("DropPoints");
}

engine::SceneObject* Task::stopChild(const char* name) {
    engine::SceneObject* child = object().findChild(name);
    if (!child) log().error(object().path() + ": Task: a stop needs a child named \"" + name + "\"");
    return child;
}

void Task::TaskStart() {
    if (auto* tasks = GamePlayInfo::entry(&GamePlayInfo::task_handling)) {
        tasks->TaskExecute(current_task_type);
    } else {
        log().error(object().path() + ": Task: no TasksHandling is registered to carry out the task");
    }
}

engine::Vec3 Task::Positions(int index) const {
    const engine::SceneObject* m = marker(index);
    return m ? m->position() : engine::Vec3::zero();
}

engine::Vec3 Task::Rotations(int index) const {
    const engine::SceneObject* m = marker(index);
    return m ? m->eulerAngles() : engine::Vec3::zero();
}

engine::SceneObject* Task::marker(int index) const {
    return scene_data::childOf(*this, positions.get(), index, "positions");
}

// False means the chain ends here, and TasksHandling::TaskComplete then completes the level.
// Activation alone does not change the current task; the next task does that in its own start.
bool Task::ActiveNextTask() {
    if (!next_task) return false;
    next_task->setActive(true);
    log().info("WORKINGGG");
    return true;
}

// Every door either boards or lets out, never both, decided afresh at each stop.
void Task::CivilianHandling() {
    PickFunctionality* pick = GamePlayInfo::entry(&GamePlayInfo::pick_handling);
    if (!pick) {
        log().error(object().path() + ": Task: no PickFunctionality is registered; nobody boards or alights");
        return;
    }
    // PickCivilian adds to this total door by door, so it starts from zero at each stop.
    pick->total_pick_civilian = 0;
    for (int door = 0; door < kDoors; ++door)
        serveDoor(*pick, door);
}

void Task::serveDoor(PickFunctionality& pick, int door) {
    const bool alight = engine().random().range(1, 3) == 2;
    // Doors 0 and 1 share the first group and doors 2 and 3 the second: 3 / 2 is 1.
    civilian_group = civilians ? civilians->child(static_cast<std::size_t>(door / 2)) : nullptr;
    engine::SceneObject* target = pick.PickTarget(door);
    if (!target) return;
    if (alight) {
        // Drop points start at 0, 2, 4 and 6 for the four doors. DropCivilian takes its own copy,
        // because the next door may overwrite this value.
        civilian_drop_index = 2 * door;
        log().info(target->name());
        startRoutine(DropCivilian(target->child(0)));
    } else {
        // Doors sharing a group start two figures apart: doors 0 and 2 at child 0, doors 1 and 3
        // at child 2.
        civilian_pick_index = 2 * (door % 2);
        PickCivilian(civilian_group, *target);
    }
}

void Task::PickCivilian(ObjectRef group, ObjectRef target) {
    const int count = engine().random().range(1, 3);
    if (auto* pick = GamePlayInfo::entry(&GamePlayInfo::pick_handling)) pick->total_pick_civilian += count;
    // The index moves on only after the loop, because the bound is worked out from it: with index
    // 2 and count 2, children 2 and 3 set off and it ends at 4.
    for (int k = civilian_pick_index; k < civilian_pick_index + count; ++k) {
        engine::SceneObject* figure = scene_data::childOf(*this, group.get(), k, "civilian_group");
        if (!figure) continue;
        setForward(*figure, kWalkForward);
        startRoutine(PickTargetLook(*figure, target));
    }
    civilian_pick_index += count;
}

// Boarding destroys the figure, which is what ends this.
engine::Routine Task::PickTargetLook(ObjectRef civilian, ObjectRef target) {
    while (civilian) {
        if (target) faceOnGround(*civilian, target->position());
        co_await engine::wait(kFacingPeriod);
    }
}

// Several doors let passengers out at once, so the door's first drop point is taken before waiting.
engine::Routine Task::DropCivilian(ObjectRef group) {
    int drop_index = civilian_drop_index;
    co_await engine::wait(kFirstAlightingDelay);
    // Kept as a reference rather than a pointer, because the component may be gone after one of
    // the waits below.
    engine::Ref<PickFunctionality> pick = GamePlayInfo::entry(&GamePlayInfo::pick_handling);
    if (!pick) co_return;
    const int count = engine().random().range(1, 3);
    pick->total_drop_civilian += count;
    for (int i = 0; i < count; ++i) {
        co_await engine::wait(kAlightingInterval);
        if (!pick) co_return;
        // stepOut detaches the figure, so the next one moves up to child 0 and the same index
        // serves the whole loop.
        engine::SceneObject* figure = group ? group->child(0) : nullptr;
        if (!figure) {
            log().error(object().path() + ": Task: no passenger figure is left to step out at drop point " +
                        std::to_string(drop_index));
            continue;
        }
        stepOut(*pick, *figure, drop_index);
        ++drop_index;
    }
}

// Out of its group, the figure stays where it alighted when the bus drives on.
void Task::stepOut(PickFunctionality& pick, engine::SceneObject& figure, int drop_index) {
    pick.BusPassengerDrop(1);
    figure.setActive(true);
    figure.detach();
    // Must come before DropTargetLook starts, since that routine ends at once for a figure that is
    // not walking.
    setForward(figure, kWalkForward);
    if (engine::SceneObject* point =
            scene_data::childOf(*this, civilians_drop_target.get(), drop_index, "civilians_drop_target")) {
        startRoutine(DropTargetLook(figure, *point));
    }
}

// Arrival stands the figure still, which is what ends this.
engine::Routine Task::DropTargetLook(ObjectRef civilian, ObjectRef target) {
    while (civilian && walking(*civilian)) {
        if (target) faceOnGround(*civilian, target->position());
        co_await engine::wait(kFacingPeriod);
    }
}

}  // namespace bus
