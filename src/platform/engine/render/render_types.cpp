/*
 * Fills the shared registry that scene readers search by type name, so it has to run before data
 * naming these components is read.
 */
#include "platform/engine/render/render_types.h"

#include "platform/engine/core/type_registry.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/render_settings.h"

namespace engine {

void registerRenderTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<RenderSettings>();
}

}  // namespace engine
