#pragma once

namespace engine {

// Adds the drawing components (meshes, camera, light, render settings) to
// the type registry.
void registerRenderTypes();

}  // namespace engine
