#pragma once

namespace bus {

// Makes the vehicle, control, camera, light and sound components known by name to scene files and
// scripts.
void registerVehicleGameTypes();

}  // namespace bus
