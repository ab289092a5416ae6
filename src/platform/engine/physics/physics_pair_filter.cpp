#include "platform/engine/physics/physics_pair_filter.h"

#include "platform/engine/physics/physics_proxy.h"
#include "platform/engine/physics/physics_world.h"

namespace engine {

namespace {

// A trigger that leaves static colliders out, and a collider of the scenery: static, on no body, no
// trigger itself. A static collider that game code moves is put back in as kinematic, and pairs again.
bool leftOut(const PhysicsProxy& trigger, const PhysicsProxy& other, const btBroadphaseProxy& otherProxy) {
    return trigger.trigger && !trigger.sensesStatic && !other.trigger && !other.body &&
           (otherProxy.m_collisionFilterGroup & btBroadphaseProxy::StaticFilter) != 0;
}

}  // namespace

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
    if (!a->blocksBodies || !b->blocksBodies) return false;
    if (a->trigger || b->trigger) return !leftOut(*a, *b, *proxy1) && !leftOut(*b, *a, *proxy0);
    return a->dynamic || b->dynamic;
}

}  // namespace engine
