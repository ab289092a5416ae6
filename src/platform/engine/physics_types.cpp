/*
 * Hands the collider, rigid body and navigation agent classes to the shared TypeRegistry as
 * template arguments, with no objects created here; registration happens only when this function
 * is called, so call it before loading scenes that name them.
 */
#include "platform/engine/physics_types.h"

#include "platform/engine/box_collider.h"
#include "platform/engine/capsule_collider.h"
#include "platform/engine/mesh_collider.h"
#include "platform/engine/rigid_body.h"
#include "platform/engine/sphere_collider.h"
#include "platform/engine/type_registry.h"
#include "platform/navigation/navigation_agent.h"

namespace engine {

void registerPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<RigidBody>();
    registry.add<navigation::NavigationAgent>();
}

}  // namespace engine
