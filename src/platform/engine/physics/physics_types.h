#pragma once

namespace engine {

// Makes the colliders and the rigid body known by name to scene files.
void registerPhysicsTypes();

}  // namespace engine
