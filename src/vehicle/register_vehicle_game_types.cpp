#include "vehicle/register_vehicle_game_types.h"

#include "platform/engine/core/type_registry.h"
#include "vehicle/blinking_effect.h"
#include "vehicle/bus_lights.h"
#include "vehicle/cam_animator.h"
#include "vehicle/camera_control.h"
#include "vehicle/dual_control.h"
#include "vehicle/engine_sound.h"
#include "vehicle/indicator_flasher.h"
#include "vehicle/single_control.h"
#include "vehicle/sound_manager.h"
#include "vehicle/vehicle_control.h"

namespace bus {

// The records and enums of these components (the follow and fly-through settings, the control type)
// come with their fields.
void registerVehicleGameTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<VehicleControl>();
    registry.add<SingleControl>();
    registry.add<DualControl>();
    registry.add<CameraControl>();
    registry.add<CamAnimator>();
    registry.add<BusLights>();
    registry.add<BlinkingEffect>();
    registry.add<SoundManager>();
    registry.add<EngineSound>();
    registry.add<IndicatorFlasher>();
}

}  // namespace bus
