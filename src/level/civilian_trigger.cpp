/*
 * Counts passengers on and off the bus as their trigger volumes touch a door or drop target.
 * onTriggerEnter compares the tags of both objects and passes the event to board or arrive, which
 * lower the counters in the shared PickFunctionality. The check flag makes each figure count once.
 * The trigger sits on a child object, so the figure to remove or halt is its parent.
 */
#include "level/civilian_trigger.h"

#include <string>

#include "level/game_play_info.h"
#include "level/pick_functionality.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"

namespace bus {

void CivilianTrigger::describe(engine::TypeBuilder<CivilianTrigger>& t) {
    t.name("CivilianTrigger")
        .field("check", &CivilianTrigger::check)
        .op("CommomTask", &CivilianTrigger::CommomTask);
}

// An alighted figure that has arrived ignores everything after; so does a boarded one, which is gone
// at the end of the frame but may still touch a second door target until then.
void CivilianTrigger::onTriggerEnter(engine::Collider& other) {
    if (check) return;
    const std::string& tag = other.object().tag();
    // Both sides must match: a "Pick" volume reacts only to a "Pick" target, and a "Drop" volume
    // only to a "DropPoint".
    const bool boarding = object().compareTag("Pick") && tag == "Pick";
    const bool arriving = object().compareTag("Drop") && tag == "DropPoint";
    if (!boarding && !arriving) return;
    PickFunctionality* pick = GamePlayInfo::entry(&GamePlayInfo::pick_handling);
    if (!pick) {
        log().error(object().path() + ": CivilianTrigger: no PickFunctionality is registered");
        return;
    }
    if (boarding) {
        board(*pick);
    } else {
        arrive(*pick);
    }
}

void CivilianTrigger::board(PickFunctionality& pick) {
    pick.total_pick_civilian -= 1;
    // Set at once because the figure lasts until the end of the frame, and a second contact would
    // lower the counter again.
    check = true;
    CommomTask();
    if (engine::SceneObject* walker = figure()) world().destroy(*walker);
    pick.BusPassengerActive(1);
    log().error("Trigger_Exit");
}

void CivilianTrigger::arrive(PickFunctionality& pick) {
    pick.total_drop_civilian -= 1;
    check = true;
    if (engine::SceneObject* walker = figure()) {
        // Setting the forward parameter to 0 ends the walk animation; a figure without an Animator
        // is still counted.
        if (auto* animation = walker->getComponent<engine::Animator>())
            animation->setFloat(engine::Animator::kForward, 0);
    }
    // Runs after the count has dropped, so the last arrival, from 1 to 0, is the one that
    // CommomTask logs.
    CommomTask();
    log().error("Trigger_Enter_total_drop_civilian" + std::to_string(pick.total_drop_civilian));
}

engine::SceneObject* CivilianTrigger::figure() {
    engine::SceneObject* walker = object().parent();
    // Callers skip the figure's part on null, but the counters have already changed by then.
    if (!walker)
        log().error(object().path() + ": CivilianTrigger: the trigger volume must be a child of its figure");
    return walker;
}

void CivilianTrigger::CommomTask() {
    auto* pick = GamePlayInfo::entry(&GamePlayInfo::pick_handling);
    // This only logs and changes no state. Boarding calls it too, so the line also appears when no
    // drop-offs are outstanding.
    if (pick && pick->total_drop_civilian == 0)
        log().error("total_drop_civilian_if_0 " + std::to_string(pick->total_drop_civilian));
}

}  // namespace bus
