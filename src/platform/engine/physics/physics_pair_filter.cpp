#include "platform/engine/physics/physics_pair_filter.h"

#include "platform/engine/physics/physics_proxy.h"
#include "platform/engine/physics/physics_world.h"

namespace engine {

bool PhysicsPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const PhysicsProxy* a =
        PhysicsWorld::proxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsProxy* b =
        PhysicsWorld::proxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) {
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    }
    if (a->body && a->body == b->body) return false;
    if (a->trigger || b->trigger) return true;
    return a->dynamic || b->dynamic;
}

}  // namespace engine
