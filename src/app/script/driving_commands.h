#pragma once

namespace app {

class ScriptCommands;

// Driving as a finger does it and checks of where the vehicles are: steer, hold, release,
// expect-speed-above, expect-speed-below, expect-near.
void addDrivingCommands(ScriptCommands& commands);

}  // namespace app
