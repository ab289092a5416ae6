#include "vehicle/vehicle_control.h"

namespace bus {

// Filled in with the vehicle activation and control routing.
void VehicleControl::StopInput(bool /*value*/) {}

}  // namespace bus
