#pragma once

#include <memory>
#include <vector>

#include "desktop/render/caster_cache.h"
#include "desktop/render/cover_mask.h"
#include "desktop/render/lit_shaders.h"
#include "desktop/render/mat4.h"
#include "desktop/render/mesh_library.h"
#include "desktop/render/pass_timer.h"
#include "desktop/render/shader_program.h"
#include "desktop/render/shadow_map.h"
#include "desktop/render/shadow_patches.h"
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
    static constexpr float kShadowReach = 45;  // Metres around the view that cast shadows.
    // How far the view may move before the sun's kept map of what stands still is drawn again: the
    // map reaches that much further each way, at the texel size a 1024 map of the reach alone had.
    static constexpr float kShadowSlack = 11.25f;
    static constexpr float kShadowMapReach = kShadowReach + kShadowSlack;
    static constexpr int kShadowMapSize = 1280;
    // Triangles handed on to the GL at a time (see handOn): about a quarter of the town's view,
    // the best of 2,000 to 20,000 in paired runs on Mesa's software renderer. The first piece of a
    // frame is smaller, so that its threads start shading sooner.
    static constexpr long kTrianglesPerFlush = 12000;
    static constexpr long kTrianglesFirstFlush = 1000;
    // An item whose box is this many times wider than it is high lies flat, the ground and the roads:
    // it hides nothing, so it is drawn after everything else (see opaquePass).
    static constexpr float kFlatness = 50;

    // `timer` (may be null) is told where each pass begins and ends.
    SceneRenderer(MeshLibrary& meshes, SpriteBaker& textures, PassTimer* timer = nullptr);

    // `cover`: where the UI drawn after this will hide the view, left undrawn (see CoverMask).
    void draw(engine::World& world, int drawableWidth, int drawableHeight, const UiCover& cover = {});
    // What the last frame drew, for the frame overlay and the bench: draw calls and triangles of the
    // view (sky included) and of the sun's shadow pass.
    struct Counts {
        int draws = 0;
        long triangles = 0;
        int shadowDraws = 0;
        long shadowTriangles = 0;
    };
    const Counts& counts() const { return counts_; }

  private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        const void* source = nullptr;  // The mesh renderer drawn.
        Mat4 model;
        engine::Color color;
        GLuint texture = 0;
        bool castShadows = true;
        bool emissive = false;
        float distance = 0;
        engine::Vec3 centre;  // Of a sphere around the whole mesh, for leaving out what is not seen.
        float radius = 0;
        bool flat = false;
    };
    struct Found {
        engine::Camera* camera = nullptr;
        engine::Light* light = nullptr;
        engine::RenderSettings* settings = nullptr;
    };

    // One part of an item, with the lit program's features and the texture it needs.
    struct PartDraw {
        const Item* item = nullptr;
        const GpuMesh::Part* part = nullptr;
        unsigned features = 0;
        GLuint texture = 0;
        float distance = 0;
    };
    // What every lit program is given once a frame.
    struct LitFrame {
        Mat4 viewProjection, lightViewProjection;
        bool shadows = false;
        engine::Vec3 toLight, lightColor, ambient, groundAmbient, eye, fogColor;
        float fogStart = 0, fogEnd = 0;
    };

    static void bound(Item& item);
    void collect(const engine::SceneObject& object, const Mat4& parent, Found& found);
    Mat4 shadowPass(const engine::Light& light, const engine::Camera& camera);
    // Where the sun's map lies, moved only when the view's ground leaves it or the sun turns; true when
    // it moved, and with it everything kept.
    bool placeShadowMap(const Mat4& lightView, engine::Vec3 wanted);
    void drawCasters(const Mat4& lightViewProjection, bool kept);
    void skyPass(const Mat4& viewProjection, engine::Vec3 eye);
    void prepareLit(const Mat4& viewProjection, const Mat4& lightViewProjection, engine::Vec3 eye);
    void setFrameUniforms(const ShaderProgram& program) const;
    // Switches to the lit program of these features, giving it the frame's uniforms on its first use.
    void useLit(unsigned features);
    static GLuint textureOf(const Item& item, const GpuMesh::Part& part);
    static unsigned featuresOf(const Item& item, const GpuMesh::Part& part);
    static PartDraw partDraw(const Item& item, const GpuMesh::Part& part);
    // Draws what is opaque and in view; returns the see-through rest, for after the sky.
    std::vector<PartDraw> opaquePass(const Mat4& viewProjection, const Mat4& lightViewProjection,
                                     engine::Vec3 eye);
    void blendedPass(std::vector<PartDraw>& blended);
    static void frontFaceOf(const Item& item);
    // The current program's per-item uniforms, and the item's mesh bound.
    void beginItem(const Item& item);
    void drawPart(const PartDraw& draw);
    // Counts triangles drawn, and flushes the GL when enough have come since the last flush.
    void handOn(long triangles);
    void beginPass(PassTimer::Pass pass) const {
        if (timer_) timer_->begin(pass);
    }
    void endPass() const {
        if (timer_) timer_->end();
    }

    // Back-face culling on or off, changed only when a part asks for the other: each change costs the
    // renderer a new set of rasteriser state.
    void cullBackFaces(bool on);

    static constexpr unsigned kNoProgram = LitShaders::kForms;
    // What the lit program in use was last given, so that unchanged state is not set again.
    struct LitState {
        unsigned features = kNoProgram;
        const Item* item = nullptr;  // Whose matrices and mesh are in place.
        GLuint texture = 0, normalMap = 0;
        engine::Vec3 emission{-1, -1, -1};
        float alphaCutoff = -1;
    };

    MeshLibrary& meshes_;
    SpriteBaker& textures_;
    PassTimer* timer_;
    LitShaders lit_;
    bool cullingBackFaces_ = false;
    CoverMask coverMask_;
    std::unique_ptr<ShaderProgram> depth_;
    std::unique_ptr<ShaderProgram> sky_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<ShadowMap> keptShadowMap_;  // What stands still, drawn when it changes.
    ShadowPatches patches_;                     // Where shadowMap_ differs from the kept map.
    CasterCache casters_;
    bool shadowPlaced_ = false;
    Mat4 shadowLightView_;
    engine::Vec3 shadowCentre_;  // In the sun's view, on whole texels.
    GlVertexArray emptyArray_;
    std::vector<Item> items_;
    Found found_;
    LitFrame litFrame_;
    unsigned litConfigured_ = 0;  // A bit for each lit program given this frame's uniforms.
    long unflushed_ = 0;          // Triangles drawn since the last flush.
    int flushes_ = 0;             // Flushes so far in this frame's opaque pass.
    LitState state_;
    Counts counts_;
};

}  // namespace desktop
