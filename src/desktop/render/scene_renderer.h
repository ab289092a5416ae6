#pragma once

#include <memory>
#include <vector>

#include "desktop/render/mat4.h"
#include "desktop/render/mesh_library.h"
#include "desktop/render/shader_program.h"
#include "desktop/render/shadow_map.h"
#include "desktop/render/sprite_baker.h"
#include "platform/engine/core/color.h"

namespace engine {
class Camera;
class Light;
class RenderSettings;
class SceneObject;
class World;
}  // namespace engine

namespace desktop {

// The 3D view: every live mesh renderer at its object's world transform, lit by the sun (the first
// live light) with a shadow map, under the scene's ambient light, fog and sky, seen from the live
// camera of highest depth. Without a camera only the backdrop is drawn.
class SceneRenderer {
  public:
    static constexpr int kShadowMapSize = 2048;
    static constexpr float kShadowReach = 45;  // Metres around the view that cast shadows.

    SceneRenderer(MeshLibrary& meshes, SpriteBaker& textures);

    void draw(engine::World& world, int drawableWidth, int drawableHeight);
    // What the last frame drew, for the frame overlay.
    int drawnMeshes() const { return drawn_; }

  private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        Mat4 model;
        engine::Color color;
        GLuint texture = 0;
        bool castShadows = true;
        bool emissive = false;
        float distance = 0;
        engine::Vec3 centre;  // Of a sphere around the whole mesh, for leaving out what is not seen.
        float radius = 0;
    };
    struct Found {
        engine::Camera* camera = nullptr;
        engine::Light* light = nullptr;
        engine::RenderSettings* settings = nullptr;
    };

    static void bound(Item& item);
    void collect(const engine::SceneObject& object, const Mat4& parent, Found& found);
    Mat4 shadowPass(const engine::Light& light, const engine::Camera& camera);
    void skyPass(const Mat4& viewProjection, engine::Vec3 eye);
    void litPass(const Mat4& viewProjection, const Mat4& lightViewProjection, engine::Vec3 eye);
    void drawItem(const Item& item, const ShaderProgram& program);

    MeshLibrary& meshes_;
    SpriteBaker& textures_;
    std::unique_ptr<ShaderProgram> lit_;
    std::unique_ptr<ShaderProgram> depth_;
    std::unique_ptr<ShaderProgram> sky_;
    std::unique_ptr<ShadowMap> shadowMap_;
    GlVertexArray emptyArray_;
    std::vector<Item> items_;
    Found found_;
    int drawn_ = 0;
};

}  // namespace desktop
