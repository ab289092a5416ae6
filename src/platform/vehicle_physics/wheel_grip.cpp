/*
 * Scales a wheel's impulse pair by its combined length: 3 and 4 against 2.5 become 1.5 and 2, skid
 * 0.5.
 */
#include "platform/vehicle_physics/wheel_grip.h"

#include <cmath>

namespace vehicle_physics {

WheelImpulses limitToGrip(float forward, float side, float maxImpulse) {
    // The negated test also turns away a NaN limit.
    if (!std::isfinite(forward) || !std::isfinite(side) || !(maxImpulse > 0)) return {0, 0, 0};
    float asked = std::hypot(forward, side);
    if (asked <= maxImpulse) return {forward, side, 1};
    float skid = maxImpulse / asked;
    return {forward * skid, side * skid, skid};
}

}  // namespace vehicle_physics
