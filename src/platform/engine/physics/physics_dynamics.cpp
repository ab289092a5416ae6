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
    auto inWorldOrder = [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    };
    // Both lists grow at the end and fill a gap from their end, so they mostly agree already.
    if (!std::is_sorted(active_.begin(), active_.end(), inWorldOrder))
        std::sort(active_.begin(), active_.end(), inWorldOrder);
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
