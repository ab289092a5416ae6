#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace vehicle_physics {

// Finds the ground under a wheel, passing through the vehicle's own body, parts jointed to it and
// trigger volumes. Boxes are hit exactly: Bullet's iterative ray test lands centimetres off on a box
// and its error changes every step, so a parked vehicle bobs and wanders on its springs, and on a box
// a few hundred metres across it misses altogether and drops the wheel.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
    const btRigidBody& chassis_;
};

}  // namespace vehicle_physics
