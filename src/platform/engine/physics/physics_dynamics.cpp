#include "platform/engine/physics/physics_dynamics.h"

namespace engine {

// Bullet's island bookkeeping, over the movers alone. Bullet's own walks every object twice a step: it
// numbers the dynamic ones for the union of touching bodies and writes "no island, not in the solver"
// (island -1, companion -2, a whole step's hit fraction) into every static and kinematic one. Those hold
// the values from the moment they join the world (see joined()), so only the dynamic movers are walked:
// the same numbering in the same order, the same islands, the same solver order.
class PhysicsDynamics::MoverIslands : public btSimulationIslandManager {
  public:
    explicit MoverIslands(PhysicsDynamics& world) : world_(world) {}

    // The dynamic movers only. Bullet's own also writes companion -1 and a hit fraction of one into every
    // kinematic object, then overwrites the companion with -2 before anything reads it; a kinematic
    // object's hit fraction is one from the moment it joins, and nothing else writes it.
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* object : world_.dynamicMovers()) {
            object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    // The dynamic movers only: Bullet's own writes "no island" (island -1, companion -2) into every
    // static and kinematic object as well, which each of them holds from the moment it joins the world.
    // The solver may leave a kinematic body that touched a dynamic one at companion -1, which, like -2,
    // it reads as "not among the solver's bodies yet": only the companion's sign is ever asked.
    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : world_.dynamicMovers()) {
            object->setIslandTag(getUnionFind().find(index));
            // Where the island's solver finds the body in the world's list.
            getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        }
    }

  private:
    PhysicsDynamics& world_;
};

PhysicsDynamics::PhysicsDynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      islands_(std::make_unique<MoverIslands>(*this)) {
    // Freed the way Bullet frees the manager it made, which this one replaces; Bullet leaves this one
    // alone when it goes.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = islands_.get();
    m_ownsIslandManager = false;
}

PhysicsDynamics::~PhysicsDynamics() = default;

const std::vector<btCollisionObject*>& PhysicsDynamics::movers() {
    gatherMovers();
    return movers_;
}

const std::vector<btCollisionObject*>& PhysicsDynamics::dynamicMovers() {
    gatherMovers();
    return dynamicMovers_;
}

const std::vector<btRigidBody*>& PhysicsDynamics::dynamicBodies() {
    gatherMovers();
    return dynamicBodies_;
}

void PhysicsDynamics::gatherMovers() {
    if (moversKnown_) return;
    movers_.clear();
    dynamicMovers_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isStaticObject()) continue;
        movers_.push_back(object);
        if (!object->isStaticOrKinematicObject()) dynamicMovers_.push_back(object);
    }
    dynamicBodies_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject())
            dynamicBodies_.push_back(m_nonStaticRigidBodies[i]);
    }
    moversKnown_ = true;
}

void PhysicsDynamics::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* object : movers()) {
        if (object->isActive()) updateSingleAabb(object);
    }
}

void PhysicsDynamics::joined(btCollisionObject& object) {
    moversKnown_ = false;
    // Bullet writes these into every kinematic object each step as well; here they are written once.
    object.setHitFraction(1);
    // A force given to a kinematic body is cleared when the body next joins, rather than after every
    // step: it never moves one (only a dynamic body's forces are applied), and a body comes out and in
    // again to change its kind.
    if (btRigidBody* body = btRigidBody::upcast(&object)) body->clearForces();
    if (!object.isStaticOrKinematicObject()) return;
    object.setIslandTag(-1);
    object.setCompanionId(-2);
}

void PhysicsDynamics::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    joined(*object);
}

void PhysicsDynamics::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    joined(*body);
}

void PhysicsDynamics::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    joined(*body);
}

void PhysicsDynamics::removeRigidBody(btRigidBody* body) {
    moversKnown_ = false;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void PhysicsDynamics::removeCollisionObject(btCollisionObject* object) {
    moversKnown_ = false;
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void PhysicsDynamics::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject() &&
            body->hasContactResponse())
            body->saveKinematicState(timeStep);
    }
}

void PhysicsDynamics::applyGravity() {
    for (btRigidBody* body : dynamicBodies()) {
        if (body->isActive()) body->applyGravity();
    }
}

void PhysicsDynamics::predictUnconstraintMotion(btScalar timeStep) {
    for (btRigidBody* body : dynamicBodies()) {
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void PhysicsDynamics::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    gatherMovers();
    if (!dynamicBodies_.empty())
        createPredictiveContactsInternal(dynamicBodies_.data(), int(dynamicBodies_.size()), timeStep);
}

void PhysicsDynamics::integrateTransforms(btScalar timeStep) {
    // Bullet's restitution of speculative contacts, off unless someone turns it on, is its own walk.
    if (m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    gatherMovers();
    if (!dynamicBodies_.empty())
        integrateTransformsInternal(dynamicBodies_.data(), int(dynamicBodies_.size()), timeStep);
}

void PhysicsDynamics::synchronizeMotionStates() {
    if (m_synchronizeAllMotionStates) {
        btDiscreteDynamicsWorld::synchronizeMotionStates();
        return;
    }
    for (btRigidBody* body : dynamicBodies()) {
        if (body->isActive()) synchronizeSingleMotionState(body);
    }
}

void PhysicsDynamics::clearForces() {
    for (btRigidBody* body : dynamicBodies())
        body->clearForces();
}

}  // namespace engine
