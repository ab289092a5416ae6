/*
 * Adds the level's component classes to the engine's shared type registry, the table that ties a
 * class to the name its describe function gives. It keeps no state and only fills that table, so
 * it has to run before a scene that uses these components is loaded.
 */
#include "level/register_level_types.h"

#include "level/arrow.h"
#include "level/button_disable.h"
#include "level/check_point_trigger.h"
#include "level/check_points_handling.h"
#include "level/civilian_trigger.h"
#include "level/doors_animation.h"
#include "level/game_manager.h"
#include "level/game_play_info.h"
#include "level/look_at.h"
#include "level/map_targets_handling.h"
#include "level/parking_handling.h"
#include "level/pick_functionality.h"
#include "level/task.h"
#include "level/tasks_handling.h"
#include "level/text_anim.h"
#include "level/time_system.h"
#include "level/traffic_handling.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

void registerLevelTypes() {
    // Bound by reference, so the types go into the shared registry and not into a copy.
    auto& registry = engine::TypeRegistry::instance();
    registry.add<GamePlayInfo>();
    registry.add<GameManager>();
    registry.add<TimeSystem>();
    registry.add<TextAnim>();
    registry.add<Task>();
    registry.add<TasksHandling>();
    registry.add<PickFunctionality>();
    registry.add<CivilianTrigger>();
    registry.add<DoorsAnimation>();
    registry.add<ButtonDisable>();
    registry.add<CheckPointsHandling>();
    registry.add<CheckPointTrigger>();
    registry.add<ParkingHandling>();
    registry.add<TrafficHandling>();
    registry.add<Arrow>();
    registry.add<LookAt>();
    registry.add<MapTargetsHandling>();
}

}  // namespace bus
