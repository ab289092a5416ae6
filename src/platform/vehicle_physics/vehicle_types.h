#pragma once

namespace vehicle_physics {

// Makes the vehicle, pause, keyboard and camera types known by name to scene files.
void registerVehicleTypes();

}  // namespace vehicle_physics
