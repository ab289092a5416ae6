/*
 * Casts the wheels' rays and reports the nearest ground. The vehicle calls beginStep, which
 * gathers the objects around the chassis, then one castRay per wheel, then endStep. Each ray
 * offers its candidates to a GroundRay, whose filter measures boxes itself and lets Bullet test
 * the other shapes. That leaves two separate nearest hits, one exact and one from Bullet, and
 * castRay returns the closer.
 */
#include "platform/vehicle_physics/wheel_raycaster.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace vehicle_physics {

namespace {

struct ExactHit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

// Where the segment enters a box, by slabs in the box's own frame. A segment that starts inside
// does not hit, as with Bullet's own convex ray test.
bool rayEntersBox(const btVector3& from, const btVector3& to, const btBoxShape& box, const btTransform& pose,
                  btScalar& fraction, btVector3& normal) {
    btTransform toLocal = pose.inverse();
    btVector3 start = toLocal * from;
    btVector3 delta = toLocal * to - start;
    btVector3 half = box.getHalfExtentsWithMargin();
    // The segment is inside the box between enter and leave, as fractions of its length. From y =
    // 2 to y = -2 against a half height of 0.5, the y slab gives 0.375 and 0.625, so the hit is at
    // 0.375, on the top face.
    btScalar enter = -1, leave = 1;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces would divide by zero: it misses if it runs outside
        // them, otherwise they set no limit.
        if (std::abs(delta[axis]) < btScalar(1e-12)) {
            if (std::abs(start[axis]) > half[axis]) return false;
            continue;
        }
        btScalar a = (-half[axis] - start[axis]) / delta[axis];
        btScalar b = (half[axis] - start[axis]) / delta[axis];
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            enterAxis = axis;
        }
        leave = std::min(leave, b);
    }
    // A negative enter means the segment starts inside the box or beyond it; enter past leave
    // means it left one slab before reaching another.
    if (enterAxis < 0 || enter < 0 || enter > leave || enter > 1) return false;
    btVector3 local(0, 0, 0);
    // The face entered looks back against the ray's travel along that axis.
    local[enterAxis] = delta[enterAxis] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

class GroundRay : public btCollisionWorld::ClosestRayResultCallback {
  public:
    GroundRay(const btVector3& from, const btVector3& to, const btRigidBody& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Boxes are taken here, before Bullet's test; every other shape goes on to Bullet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The base class applies the collision groups and masks. After that, objects without
        // contact response are dropped, and so are bodies told not to collide with the chassis,
        // such as parts joined with their mutual collision off.
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &chassis_ || !other->hasContactResponse() || !chassis_.checkCollideWith(other))
            return false;
        // False means Bullet has nothing left to test, not that the ray missed: a box hit is
        // already stored in exact_.
        return !takenExactly(*other);
    }

    const ExactHit& exact() const { return exact_; }

  private:
    bool takenExactly(const btCollisionObject& other) const {
        const btCollisionShape* shape = other.getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            consider(other, static_cast<const btBoxShape&>(*shape), other.getWorldTransform());
            return true;
        }
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        // The children are checked before one is measured, so a mixed compound goes to Bullet
        // whole and its boxes are not tested twice.
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            consider(other, static_cast<const btBoxShape&>(*compound.getChildShape(i)),
                     other.getWorldTransform() * compound.getChildTransform(i));
        }
        return true;
    }

    void consider(const btCollisionObject& other, const btBoxShape& box, const btTransform& pose) const {
        btScalar fraction;
        btVector3 normal;
        // On a tie the box found first stays, and as the stored fraction starts at 1, a box
        // touched just at the ray's end does not count.
        if (rayEntersBox(m_rayFromWorld, m_rayToWorld, box, pose, fraction, normal) &&
            fraction < exact_.fraction) {
            exact_ = {fraction, normal, &other};
        }
    }

    const btRigidBody& chassis_;
    // Mutable because Bullet declares needsCollision const, yet that is where box hits are
    // recorded.
    mutable ExactHit exact_;
};

// Everything the broadphase holds in a box, in no particular order.
class Gather : public btBroadphaseAabbCallback {
  public:
    explicit Gather(std::vector<const btCollisionObject*>& into) : into_(into) {}
    bool process(const btBroadphaseProxy* proxy) override {
        into_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

  private:
    std::vector<const btCollisionObject*>& into_;
};

}  // namespace

void WheelRaycaster::beginStep(btScalar reach) {
    nearby_.clear();
    chassis_.getCollisionShape()->getAabb(chassis_.getWorldTransform(), nearMin_, nearMax_);
    const btVector3 grow(reach, reach, reach);
    nearMin_ -= grow;
    nearMax_ += grow;
    Gather gather(nearby_);
    world_.getBroadphase()->aabbTest(nearMin_, nearMax_, gather);
    // The gathered pointers are used only while this is set; after endStep a ray searches the
    // world, so an object removed between steps is not touched through them.
    gathered_ = true;
}

bool WheelRaycaster::withinGathered(const btVector3& point) const {
    return point.x() >= nearMin_.x() && point.y() >= nearMin_.y() && point.z() >= nearMin_.z() &&
           point.x() <= nearMax_.x() && point.y() <= nearMax_.y() && point.z() <= nearMax_.z();
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    GroundRay ray(from, to, chassis_);
    // The gathered space is a box, so with both ends inside it the whole ray is inside too.
    if (gathered_ && withinGathered(from) && withinGathered(to)) {
        btVector3 low = from, high = from;
        low.setMin(to);
        high.setMax(to);
        const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
        for (const btCollisionObject* object : nearby_) {
            auto* proxy = const_cast<btBroadphaseProxy*>(object->getBroadphaseHandle());
            // The boxes Bullet keeps are from before this step moved the dynamic bodies.
            if (object->isStaticOrKinematicObject() &&
                !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax))
                continue;
            // The world's own ray test asks this filter itself, but rayTestSingle does not, so it
            // is called here; without it boxes would go to Bullet and the chassis could be hit.
            if (!ray.needsCollision(proxy)) continue;
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), ray);
        }
    } else {
        world_.rayTest(from, to, ray);
    }
    const ExactHit& exact = ray.exact();
    // Box hits do not shorten Bullet's closest fraction, so the two results are compared here; on
    // a tie the exact one wins.
    if (exact.object && (!ray.hasHit() || exact.fraction <= ray.m_closestHitFraction)) {
        result.m_distFraction = exact.fraction;
        result.m_hitPointInWorld = from.lerp(to, exact.fraction);
        result.m_hitNormalInWorld = exact.normal;
        return const_cast<btCollisionObject*>(exact.object);
    }
    // Null tells the vehicle that this wheel is off the ground, and the result is left as it was.
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace vehicle_physics
