#pragma once

namespace engine {

// Makes the colliders, the rigid body and the navigation agent known by name to scene files.
void registerPhysicsTypes();

}  // namespace engine
