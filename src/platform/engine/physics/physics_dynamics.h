#pragma once

#include <vector>

#include "platform/engine/physics/physics_bullet.h"

namespace engine {

// Bullet's dynamics world with two of its per-step walks over every collision object cut down to the
// objects that can move. A town holds a thousand resting colliders and a few dozen movers, and walking
// all of them twice a step only to skip the resting ones was a tenth of a headless frame.
//
// Every object that is not static goes through addRigidBody with its final flags (the physics world
// takes an object out and puts it in again to change its kind), so Bullet's list of non-static bodies
// holds every mover.
class PhysicsDynamics : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The boxes of the active objects, in the order of the world's object list as Bullet's own walk
    // takes them, so that the broadphase meets them in the same order.
    void updateAabbs() override;

  protected:
    // Velocities of the kinematic bodies that push things; a trigger pushes nothing, so its velocity is
    // never read.
    void saveKinematicState(btScalar timeStep) override;

  private:
    std::vector<btCollisionObject*> active_;  // Kept to spare an allocation per step.
};

}  // namespace engine
