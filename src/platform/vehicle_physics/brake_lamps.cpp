/*
 * Each frame switches the object's direct children on or off to match whether the vehicle's brake
 * is above zero.
 */
#include "platform/vehicle_physics/brake_lamps.h"

#include "platform/engine/core/scene_object.h"
#include "platform/vehicle_physics/vehicle_controller.h"

namespace vehicle_physics {

void BrakeLamps::describe(engine::TypeBuilder<BrakeLamps>& t) {
    t.name("BrakeLamps").field("vehicle", &BrakeLamps::vehicle);
}

void BrakeLamps::update() {
    const VehicleController* v = vehicle.get();
    // A missing vehicle counts as not braking, so the lamps go out.
    lit_ = v && v->brake > 0;
    for (const auto& lamp : object().children())
        if (lamp->activeSelf() != lit_) lamp->setActive(lit_);
}

}  // namespace vehicle_physics
