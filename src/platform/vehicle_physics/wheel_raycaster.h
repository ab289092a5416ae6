#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <vector>

namespace vehicle_physics {

// Finds the ground under a wheel, passing through the vehicle's own body, parts jointed to it and
// trigger volumes. Boxes are hit exactly: Bullet's iterative ray test lands centimetres off on a box
// and its error changes every step, so a parked vehicle bobs and wanders on its springs, and on a box
// a few hundred metres across it misses altogether and drops the wheel.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}

    // Before the wheels of a step are cast: what lies within `reach` of the chassis is gathered once,
    // so that each wheel tests those few objects instead of searching the whole world. A ray that
    // leaves the gathered space searches the world as before.
    void beginStep(btScalar reach);
    void endStep() { gathered_ = false; }
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    bool withinGathered(const btVector3& point) const;

    btCollisionWorld& world_;
    const btRigidBody& chassis_;
    std::vector<const btCollisionObject*> nearby_;
    btVector3 nearMin_{0, 0, 0}, nearMax_{0, 0, 0};
    bool gathered_ = false;
};

}  // namespace vehicle_physics
