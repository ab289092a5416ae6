#pragma once

#include <memory>
#include <vector>

#include "platform/engine/physics/physics_bullet.h"

namespace engine {

// Bullet's dynamics world with its per-step walks over every collision object cut down to the objects
// that can move. A town holds a thousand resting colliders and a few dozen movers, and walking all of
// them several times a step only to skip the resting ones (or to write into them what they already
// hold) was a tenth of a headless frame.
//
// Every object is given its final flags before it joins the world (the physics world takes an object
// out and puts it in again to change its kind), so the movers only change when something joins or
// leaves.
class PhysicsDynamics : public btDiscreteDynamicsWorld {
  public:
    PhysicsDynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration);
    ~PhysicsDynamics() override;
    PhysicsDynamics(const PhysicsDynamics&) = delete;
    PhysicsDynamics& operator=(const PhysicsDynamics&) = delete;

    // The boxes of the active objects, in the order of the world's object list as Bullet's own walk
    // takes them, so that the broadphase meets them in the same order.
    void updateAabbs() override;

    // Every way in or out of the world: the only calls that change which objects move or their places
    // in the world's list.
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;

    // The objects that are not static, in the order of the world's list.
    const std::vector<btCollisionObject*>& movers();
    // The dynamic rigid bodies, in the order of Bullet's list of the bodies that are not static.
    const std::vector<btRigidBody*>& dynamicBodies();

  protected:
    // Velocities of the kinematic bodies that push things; a trigger pushes nothing, so its velocity is
    // never read.
    void saveKinematicState(btScalar timeStep) override;

    // Bullet's walks over its rigid bodies that only ever change a dynamic one, over the dynamic ones
    // alone, in Bullet's order. A kinematic car was visited by each of them every step only to be
    // skipped, or to have written into it what it already held: a force of zero, a whole step's hit
    // fraction (see joined()).
    void applyGravity() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void synchronizeMotionStates() override;
    void clearForces() override;

  private:
    class MoverIslands;

    void joined(btCollisionObject& object);
    void gatherMovers();
    // The movers that are dynamic, in the same order, for the island numbering.
    const std::vector<btCollisionObject*>& dynamicMovers();

    // Gathered again only after something joins or leaves: sorting the movers into the world's order
    // every step grew faster than the traffic (two thousand cars and their triggers spent a twelfth
    // of a frame on it).
    std::vector<btCollisionObject*> movers_;
    std::vector<btCollisionObject*> dynamicMovers_;
    std::vector<btRigidBody*> dynamicBodies_;  // In the order of Bullet's list of non-static bodies.
    bool moversKnown_ = false;
    std::unique_ptr<MoverIslands> islands_;
};

}  // namespace engine
