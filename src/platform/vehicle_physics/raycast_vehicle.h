#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace vehicle_physics {

// Bullet's raycast vehicle with its tyre friction redone. The stock routine shrinks a sliding wheel's
// impulses only when its side impulse is non-zero, so a wheel driven dead straight passes the whole
// engine impulse to the ground whatever the grip; here every wheel stays within its friction circle.
class RaycastVehicle : public btRaycastVehicle {
  public:
    using btRaycastVehicle::btRaycastVehicle;

    void updateFriction(btScalar timeStep) override;

  private:
    struct WheelContact {
        btVector3 forward{0, 0, 0};
        btVector3 axle{0, 0, 0};
        btScalar forwardImpulse = 0;
        btScalar sideImpulse = 0;
    };

    // The brake's impulse (or free rolling when it is zero) that would stop the wheel rolling.
    btScalar rollingImpulse(const btWheelInfo& wheel, const btVector3& forward, int wheelsOnGround) const;
    void applyImpulses(int wheel, const WheelContact& contact);

    btAlignedObjectArray<WheelContact> contacts_;
};

}  // namespace vehicle_physics
