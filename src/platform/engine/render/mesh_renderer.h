#pragma once

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/color.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace engine {

// Draws a content mesh at its object's transform. A mesh asset is a primitive ("box", "sphere",
// "cylinder", "plane", "capsule") or a file; composed models are trees of objects with one renderer
// each. `size` scales the primitive's unit shape before the object's own scale.
class MeshRenderer : public Component {
  public:
    static void describe(TypeBuilder<MeshRenderer>& t) {
        t.name("MeshRenderer")
            .field("mesh", &MeshRenderer::mesh)
            .field("color", &MeshRenderer::color)
            .field("size", &MeshRenderer::size)
            .field("texture", &MeshRenderer::texture)
            .field("castShadows", &MeshRenderer::castShadows)
            .field("emissive", &MeshRenderer::emissive);
    }

    MeshRef mesh;
    Color color;
    Vec3 size = Vec3::one();
    SpriteRef texture;  // Optional; tinted by `color`.
    bool castShadows = true;
    bool emissive = false;  // Lamps: drawn at full colour, unlit.
};

}  // namespace engine
