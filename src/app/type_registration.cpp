/*
 * Gathers the type registrations of the engine, the controls and the game into one call, run in a
 * fixed order with the engine's widget and physics types first.
 */
#include "app/type_registration.h"

#include "level/register_level_types.h"
#include "platform/controls/control_types.h"
#include "platform/engine/physics_types.h"
#include "platform/engine/widget_types.h"
#include "progress/register_progress_types.h"

namespace app {

void registerAllTypes() {
    engine::registerWidgetTypes();
    engine::registerPhysicsTypes();
    controls::registerControlTypes();
    bus::registerProgressTypes();
    bus::registerLevelTypes();
}

}  // namespace app
