#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/vehicle_physics/vehicle_controller.h"

namespace vehicle_physics {

// Drives a vehicle from the keyboard: arrows or WASD throttle and steer, space pulls the handbrake.
// Writes only while enabled, so a touch scheme can own the same controller the rest of the time.
class KeyboardVehicleInput : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<KeyboardVehicleInput>& t);

    engine::Ref<VehicleController> controller;  // Empty: the controller on this object.

    void start() override;
    void update() override;
};

}  // namespace vehicle_physics
