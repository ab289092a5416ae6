#pragma once

namespace engine {

// Adds the drawing and placing components (meshes, camera, light, render settings, pose matching) to
// the type registry.
void registerRenderTypes();

}  // namespace engine
