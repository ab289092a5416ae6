/*
 * Makes the level's components reachable from one static reference. The scene fills the fields
 * registered in describe, awake publishes the object as instance, and from then on entry() hands
 * out single components, or null for one that is not set. Callers therefore test each result
 * before using it.
 */
#include "level/game_play_info.h"

#include "level/game_manager.h"
#include "level/map_targets_handling.h"
#include "level/pick_functionality.h"
#include "level/task.h"
#include "level/tasks_handling.h"
#include "level/text_anim.h"
#include "level/time_system.h"
#include "vehicle/camera_control.h"
#include "vehicle/dual_control.h"
#include "vehicle/single_control.h"
#include "vehicle/sound_manager.h"
#include "vehicle/vehicle_control.h"

namespace bus {

// Runs before every other level component, so that each finds the registry in place on its creation.
void GamePlayInfo::describe(engine::TypeBuilder<GamePlayInfo>& t) {
    t.name("GamePlayInfo")
        .order(-100)
        .field("game_manager", &GamePlayInfo::game_manager)
        .field("sound_manager", &GamePlayInfo::sound_manager)
        .field("vehicle_control", &GamePlayInfo::vehicle_control)
        .field("single_controls", &GamePlayInfo::single_controls)
        .field("dual_controls", &GamePlayInfo::dual_controls)
        .field("task_handling", &GamePlayInfo::task_handling)
        .field("pick_handling", &GamePlayInfo::pick_handling)
        .field("time_manager", &GamePlayInfo::time_manager)
        .field("camera_control", &GamePlayInfo::camera_control)
        .field("map_targets", &GamePlayInfo::map_targets)
        .field("task_text", &GamePlayInfo::task_text)
        .field("player", &GamePlayInfo::player)
        .field("bus_back_part", &GamePlayInfo::bus_back_part)
        .field("vehicle_controller", &GamePlayInfo::vehicle_controller)
        .field("current_task", &GamePlayInfo::current_task)
        .field("game_start", &GamePlayInfo::game_start);
}

void GamePlayInfo::awake() {
    // Each new level's registry replaces the previous one here, so entry() answers for the level
    // created last.
    instance = *this;
    // Overrides whatever the scene stored for this field; play counts as started once
    // GameManager.GenericControls sets it.
    game_start = false;
}

}  // namespace bus
