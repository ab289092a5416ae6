/*
 * Makes a Bullet box from the collider's scaled size, or returns null with the reason in `error`.
 */
#include "platform/engine/physics/box_collider.h"

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_shape_checks.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale, std::string& error) {
    Vec3 extent = magnitude(size.scaled(scale));
    if (!finite(extent) || extent.x <= 0 || extent.y <= 0 || extent.z <= 0) {
        error = "a box collider needs a size above zero on every axis";
        return nullptr;
    }
    // Bullet takes half extents: size 2 at scale 3 gives 6, passed as 3.
    return std::make_unique<btBoxShape>(toBullet(extent * 0.5f));
}

}  // namespace engine
