/*
 * Puts the component types, MatchPose among them, into the shared registry; a type name looked up
 * before this has run is not found.
 */
#include "platform/engine/render_types.h"

#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/match_pose.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/render_settings.h"

namespace engine {

void registerRenderTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<RenderSettings>();
    registry.add<MatchPose>();
}

}  // namespace engine
