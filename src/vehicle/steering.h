#pragma once

#include "platform/controls/steering_wheel.h"

namespace bus {

// The wheel's turn as a steer input, -1..1. No wheel, or one without a range, steers straight.
inline float steerInput(const controls::SteeringWheel* wheel) {
    if (!wheel || !(wheel->maximumAngle > 0)) return 0;
    return wheel->angle() / wheel->maximumAngle;
}

}  // namespace bus
