/*
 * Builds a Bullet sphere from the scaled radius, or reports an error.
 */
#include "platform/engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_shape_checks.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale, std::string& error) {
    Vec3 s = magnitude(scale);
    // Radius 0.5 under scale (1, 3, 2) gives 1.5.
    float r = radius * std::max({s.x, s.y, s.z});
    // NaN would pass the second test alone.
    if (!std::isfinite(r) || r <= 0) {
        error = "a sphere collider needs a radius above zero";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
