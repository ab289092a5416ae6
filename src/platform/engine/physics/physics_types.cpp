/*
 * Enters the box, sphere, capsule and mesh colliders and the rigid body in the process-wide type
 * registry.
 */
#include "platform/engine/physics/physics_types.h"

#include "platform/engine/core/type_registry.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/capsule_collider.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/physics/sphere_collider.h"

namespace engine {

void registerPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::instance();
    // The template argument alone names the class, so each type needs its own line here and its
    // full header above.
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<RigidBody>();
}

}  // namespace engine
