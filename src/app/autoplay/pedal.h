#pragma once

namespace app {

// What the autopilot's foot does this frame.
enum class Pedal { Forward, Reverse, Brake, Coast };

}  // namespace app
