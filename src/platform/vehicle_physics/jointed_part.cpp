/*
 * Makes the owning vehicle drop its hinge when this part is disabled.
 */
#include "platform/vehicle_physics/jointed_part.h"

#include "platform/vehicle_physics/articulated_vehicle.h"

namespace vehicle_physics {

void JointedPart::onDisable() {
    if (ArticulatedVehicle* v = vehicle.get()) v->unjoin();
}

}  // namespace vehicle_physics
