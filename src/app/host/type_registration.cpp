/*
 * Gathers the registration functions of the platform's and the game's modules behind one call, the
 * platform's first.
 */
#include "app/host/type_registration.h"

#include "ads/register_ads_types.h"
#include "frontend/register_frontend_types.h"
#include "level/register_level_types.h"
#include "platform/controls/control_types.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/audio/audio_types.h"
#include "platform/engine/physics/physics_types.h"
#include "platform/engine/render/render_types.h"
#include "platform/engine/ui/widget_types.h"
#include "platform/navigation/navigation_types.h"
#include "platform/vehicle_physics/vehicle_types.h"
#include "progress/register_progress_types.h"
#include "vehicle/register_vehicle_game_types.h"

namespace app {

// Call it before the first scene is loaded, as playInWindow does, because scene files name their
// components. It keeps no record of having run: a second call runs each function again, so each of
// them has to bear being repeated.
void registerAllTypes() {
    engine::registerWidgetTypes();
    engine::registerPhysicsTypes();
    engine::registerRenderTypes();
    engine::registerAudioTypes();
    engine::registerAnimationTypes();
    navigation::registerNavigationTypes();
    vehicle_physics::registerVehicleTypes();
    controls::registerControlTypes();
    bus::registerProgressTypes();
    bus::registerLevelTypes();
    bus::registerVehicleGameTypes();
    bus::registerAdsTypes();
    bus::registerFrontendTypes();
}

}  // namespace app
