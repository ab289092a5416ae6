#include "platform/engine/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/physics_bullet.h"

namespace engine {

namespace {

// The same shapes Bullet's contact algorithms meet, so that the answers stay in step with theirs: two
// boxes meet as sharp boxes of their full size; a sphere meets a box with the box's collision margin
// rounding its edges and corners (the box less its margin, grown by the margin all round).
btVector3 halfExtentsOf(const btCollisionShape& shape) {
    return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
}

btVector3 coreHalfExtentsOf(const btCollisionShape& shape) {
    return static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
}

btScalar radiusOf(const btCollisionShape& shape) {
    return static_cast<const btSphereShape&>(shape).getRadius();
}

bool spheresOverlap(const btTransform& a, btScalar ra, const btTransform& b, btScalar rb) {
    return (b.getOrigin() - a.getOrigin()).length2() <= (ra + rb) * (ra + rb);
}

bool sphereBoxOverlap(const btTransform& sphere, btScalar radius, const btTransform& box,
                      const btVector3& half) {
    btVector3 local = box.invXform(sphere.getOrigin());
    btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                      std::clamp(local.z(), -half.z(), half.z()));
    return (local - nearest).length2() <= radius * radius;
}

// The separating-axis test for two oriented boxes: their three face normals each and the nine cross
// products of an edge of each.
bool boxesOverlap(const btTransform& a, const btVector3& ha, const btTransform& b, const btVector3& hb) {
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());  // B's axes in A's frame.
    const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    btScalar absR[3][3];
    // The small term keeps near-parallel edges, whose cross product is almost zero, from rounding
    // into a false separation.
    constexpr btScalar kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
    for (int i = 0; i < 3; ++i) {
        btScalar rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        btScalar ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            btScalar ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            btScalar rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

bool canTestOverlap(const btCollisionShape& shape) {
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

std::optional<bool> shapesOverlap(const btCollisionShape& a, const btTransform& placeA,
                                  const btCollisionShape& b, const btTransform& placeB) {
    const int ta = a.getShapeType(), tb = b.getShapeType();
    if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        return boxesOverlap(placeA, halfExtentsOf(a), placeB, halfExtentsOf(b));
    if (ta == SPHERE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
        return spheresOverlap(placeA, radiusOf(a), placeB, radiusOf(b));
    if (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        return sphereBoxOverlap(placeA, radiusOf(a) + b.getMargin(), placeB, coreHalfExtentsOf(b));
    if (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
        return sphereBoxOverlap(placeB, radiusOf(b) + a.getMargin(), placeA, coreHalfExtentsOf(a));
    return std::nullopt;
}

}  // namespace engine
