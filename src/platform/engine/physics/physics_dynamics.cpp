#include "platform/engine/physics/physics_dynamics.h"

#include <algorithm>

namespace engine {

void PhysicsDynamics::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    active_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->isActive()) active_.push_back(m_nonStaticRigidBodies[i]);
    }
    std::sort(active_.begin(), active_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btCollisionObject* object : active_)
        updateSingleAabb(object);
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
