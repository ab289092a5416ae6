#pragma once

namespace vehicle_physics {

struct WheelImpulses {
    float forward = 0;
    float side = 0;
    float skid =
        1;  // 1 while the tyre grips; the fraction of the asked impulse it could give when it slides.
};

// Keeps what a tyre passes to the ground within its friction circle, `maxImpulse` round. Both
// directions shrink together, whatever either one is: a wheel going straight (no side impulse at all)
// is limited like any other, so a strong engine cannot push past the grip.
WheelImpulses limitToGrip(float forward, float side, float maxImpulse);

}  // namespace vehicle_physics
