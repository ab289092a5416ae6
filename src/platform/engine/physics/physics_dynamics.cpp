#include "platform/engine/physics/physics_dynamics.h"

namespace engine {

// Bullet's island bookkeeping, over the movers alone. Bullet's own walks every object twice a step: it
// numbers the dynamic ones for the union of touching bodies and writes "no island, not in the solver"
// (island -1, companion -2, a whole step's hit fraction) into every static and kinematic one. A static
// object holds those values from the moment it joins the world (see joined()) and nothing else writes
// them, so only the movers are walked: the same numbering in the same order, the same islands, the
// same solver order.
class PhysicsDynamics::MoverIslands : public btSimulationIslandManager {
  public:
    explicit MoverIslands(PhysicsDynamics& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* object : world_.movers()) {
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : world_.movers()) {
            if (object->isStaticOrKinematicObject()) {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
                continue;
            }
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
    if (moversKnown_) return movers_;
    movers_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        if (!m_collisionObjects[i]->isStaticObject()) movers_.push_back(m_collisionObjects[i]);
    }
    moversKnown_ = true;
    return movers_;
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
    if (!object.isStaticObject()) return;
    object.setIslandTag(-1);
    object.setCompanionId(-2);
    object.setHitFraction(1);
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

}  // namespace engine
