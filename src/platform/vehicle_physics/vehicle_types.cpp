/*
 * Hands this module's types to the engine's shared type registry; scene files can name them once
 * this has run, so the call belongs before the first scene is loaded, and a further type needs its
 * own line here.
 */
#include "platform/vehicle_physics/vehicle_types.h"

#include "platform/vehicle_physics/articulated_vehicle.h"
#include "platform/vehicle_physics/brake_lamps.h"
#include "platform/vehicle_physics/follow_camera.h"
#include "platform/vehicle_physics/keyboard_vehicle_input.h"
#include "platform/vehicle_physics/rigid_body_pause.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "platform/vehicle_physics/wheel_spin.h"

namespace vehicle_physics {

void registerVehicleTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<VehicleController>();
    registry.add<ArticulatedVehicle>();
    registry.add<RigidBodyPause>();
    registry.add<KeyboardVehicleInput>();
    registry.add<FollowCamera>();
    registry.add<WheelSpin>();
    registry.add<BrakeLamps>();
}

}  // namespace vehicle_physics
