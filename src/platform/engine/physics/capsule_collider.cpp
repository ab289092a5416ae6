#include "platform/engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_shape_checks.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale, std::string& error) {
    Vec3 s = magnitude(scale);
    float r = radius * std::max(s.x, s.z);
    float h = height * s.y;
    if (!std::isfinite(r) || !std::isfinite(h) || r <= 0 || h < 0) {
        error = "a capsule collider needs a radius above zero and a height of zero or more";
        return nullptr;
    }
    // Bullet measures only the straight part; ours runs end to end, and a capsule shorter than its
    // width is a sphere.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

}  // namespace engine
