/*
 * Settles trigger pairs of boxes and spheres by a plain overlap test instead of Bullet's contact
 * algorithms. The near callback offers each broadphase pair to testTriggerPair and gives the
 * declined ones to Bullet's default. Results gather in touches_ and held_ until beginPass empties
 * both.
 */
#include "platform/engine/physics/trigger_dispatcher.h"

#include "platform/engine/physics/physics_proxy.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/shape_overlap.h"

namespace engine {

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&TriggerDispatcher::nearCallback);
}

void TriggerDispatcher::beginPass() {
    touches_.clear();
    held_.clear();
}

void TriggerDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    // Only ever installed on a TriggerDispatcher, by its constructor.
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    if (!self.testTriggerPair(pair)) defaultNearCallback(pair, dispatcher, info);
}

bool TriggerDispatcher::testTriggerPair(btBroadphasePair& pair) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsProxy* pa = PhysicsWorld::proxyOf(a);
    const PhysicsProxy* pb = PhysicsWorld::proxyOf(b);
    if (!pa || !pb || !(pa->trigger || pb->trigger)) return false;
    // One untestable child sends the whole pair to Bullet. The part lists are shared scratch, so
    // pairs have to be tested one at a time.
    if (!partsOf(*a, partsA_) || !partsOf(*b, partsB_)) return false;
    // A compound may have changed its parts since the pair went the usual way.
    dropAlgorithm(pair);
    // Bullet leaves a pair of sleepers alone, contacts and all; so does this.
    if (!a->isActive() && !b->isActive()) {
        // Kept apart from touches_ because nothing was tested: a held pair has not been found
        // separate.
        held_.push_back({a, b});
        return true;
    }
    // True means settled without a touch; false would pass the pair to Bullet's default.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return true;
    for (const Part& x : partsA_) {
        for (const Part& y : partsB_) {
            // Each overlapping pair of parts gets its own entry, so a two-part compound inside one
            // trigger box can give two.
            if (shapesOverlap(*x.shape, x.place, *y.shape, y.place).value_or(false))
                touches_.push_back({a, x.index, b, y.index});
        }
    }
    return true;
}

bool TriggerDispatcher::partsOf(const btCollisionObject& object, std::vector<Part>& parts) {
    parts.clear();
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) {
        // Index -1 marks a shape that is no compound; children count from 0.
        parts.push_back({shape, object.getWorldTransform(), -1});
        return canTestOverlap(*shape);
    }
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        if (!canTestOverlap(*child)) return false;
        // The child's transform is relative to the compound, so the object's comes first in the
        // product.
        parts.push_back({child, object.getWorldTransform() * compound.getChildTransform(i), i});
    }
    return true;
}

void TriggerDispatcher::dropAlgorithm(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    // The memory belongs to the dispatcher's pool, hence the explicit destructor call before the
    // free. The null pointer lets Bullet create a new algorithm if the pair goes back to it.
    pair.m_algorithm->~btCollisionAlgorithm();
    freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

}  // namespace engine
