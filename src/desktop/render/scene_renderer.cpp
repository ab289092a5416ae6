#include "desktop/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/render/frustum.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/render_settings.h"

namespace desktop {

using engine::Vec3;

namespace {

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * u_model * vec4(a_position, 1.0);
}
)";

// Depth only: the map has no colour to write.
constexpr const char* kDepthFragment = R"(
void main() {
}
)";

constexpr const char* kSkyVertex = R"(
uniform mat4 u_inverseViewProjection;
uniform vec3 u_eye;
out vec3 v_direction;
void main() {
    // One triangle over the whole screen, made from the vertex number alone.
    vec2 ndc = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = u_inverseViewProjection * vec4(ndc, 1.0, 1.0);
    v_direction = far.xyz / far.w - u_eye;
    // On the far plane, drawn after the opaque geometry: only pixels nothing covers run the sky.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_fogColor;
uniform vec3 u_toSun;
out vec4 o_color;
void main() {
    vec3 d = normalize(v_direction);
    float up = d.y;
    vec3 sky = mix(u_horizon, u_top, pow(clamp(up, 0.0, 1.0), 0.6));
    // A soft glow round the sun, warm and small, so the sky has a side the light comes from.
    float sun = max(dot(d, u_toSun), 0.0);
    sky += vec3(1.0, 0.9, 0.7) * (pow(sun, 64.0) * 0.5 + pow(sun, 8.0) * 0.08);
    vec3 below = mix(u_horizon, u_fogColor, clamp(-up * 6.0, 0.0, 1.0));
    o_color = vec4(up >= 0.0 ? sky : below, 1.0);
}
)";

constexpr engine::Color kBackdrop{0.08f, 0.09f, 0.11f, 1};

Mat4 localPose(const engine::SceneObject& o) {
    return Mat4::pose(o.localPosition(), o.localRotation(), o.localScale());
}

float determinant3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

void SceneRenderer::bound(Item& item) {
    const Mat4& m = item.model;
    float widest = 0;
    for (int c = 0; c < 3; ++c)
        widest = std::max(widest, Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.length());
    item.centre = m.transformPoint(item.mesh->centre());
    item.radius = widest * item.mesh->radius();
    // The world box's half size along each axis, from the mesh's box as the model turns and scales it.
    Vec3 half = item.mesh->halfExtent();
    auto along = [&](int r) {
        return std::abs(m.at(r, 0)) * half.x + std::abs(m.at(r, 1)) * half.y + std::abs(m.at(r, 2)) * half.z;
    };
    item.flat = along(1) * kFlatness < std::max(along(0), along(2));
}

SceneRenderer::SceneRenderer(MeshLibrary& meshes, SpriteBaker& textures, PassTimer* timer)
    : meshes_(meshes),
      textures_(textures),
      timer_(timer),
      depth_(std::make_unique<ShaderProgram>("depth", kDepthVertex, kDepthFragment)),
      sky_(std::make_unique<ShaderProgram>("sky", kSkyVertex, kSkyFragment)),
      shadowMap_(std::make_unique<ShadowMap>(kShadowMapSize)),
      keptShadowMap_(std::make_unique<ShadowMap>(kShadowMapSize)),
      patches_(kShadowMapSize),
      emptyArray_(makeVertexArray()) {}

void SceneRenderer::collect(const engine::SceneObject& object, const Mat4& parent, Found& found) {
    if (!object.activeInHierarchy()) return;
    Mat4 world = parent * localPose(object);
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
            const GpuMesh* gpu = meshes_.find(mesh->mesh);
            if (!gpu) continue;
            Item item;
            item.mesh = gpu;
            item.source = mesh;
            item.model = world * Mat4::scaling(mesh->size);
            item.color = mesh->color;
            item.texture = textures_.texture(mesh->texture);
            item.castShadows = mesh->castShadows;
            item.emissive = mesh->emissive;
            bound(item);
            items_.push_back(item);
        } else if (auto* camera = dynamic_cast<engine::Camera*>(component.get())) {
            if (!found.camera || camera->depth > found.camera->depth) found.camera = camera;
        } else if (auto* light = dynamic_cast<engine::Light*>(component.get())) {
            if (!found.light) found.light = light;
        } else if (auto* settings = dynamic_cast<engine::RenderSettings*>(component.get())) {
            if (!found.settings) found.settings = settings;
        }
    }
    for (const auto& child : object.children())
        collect(*child, world, found);
}

void SceneRenderer::draw(engine::World& world, int drawableWidth, int drawableHeight, const UiCover& cover) {
    items_.clear();
    found_ = {};
    for (const auto& root : world.roots())
        collect(*root, Mat4::identity(), found_);
    counts_ = {};

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDepthMask(GL_TRUE);
    glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    engine::Camera* camera = found_.camera;
    if (!camera || drawableWidth <= 0 || drawableHeight <= 0) return;
    coverMask_.draw(cover);

    const engine::SceneObject& eyeObject = camera->object();
    Vec3 eye = eyeObject.position();
    float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    float nearClip = std::max(camera->nearClip, 0.01f);
    float farClip = std::max(camera->farClip, nearClip + 0.1f);
    Mat4 viewProjection = Mat4::perspective(camera->fieldOfView, aspect, nearClip, farClip) *
                          Mat4::view(eye, eyeObject.rotation());

    Mat4 lightViewProjection;
    if (found_.light && found_.light->shadows) {
        beginPass(PassTimer::Sun);
        lightViewProjection = shadowPass(*found_.light, *camera);
        endPass();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
    }
    beginPass(PassTimer::Lit);
    std::vector<PartDraw> blended = opaquePass(viewProjection, lightViewProjection, eye);
    endPass();
    // The sky after the opaque geometry, behind it: the pixels it would cover are already drawn.
    beginPass(PassTimer::Sky);
    skyPass(viewProjection, eye);
    endPass();
    beginPass(PassTimer::Blend);
    blendedPass(blended);
    endPass();
}

namespace {

// Glass lets the sun through, and so does a see-through tint.
bool castsShadow(const engine::Color& color, bool castShadows, const GpuMesh& mesh) {
    return castShadows && color.a >= 0.5f && mesh.hasOpaqueParts();
}

}  // namespace

bool SceneRenderer::placeShadowMap(const Mat4& lightView, Vec3 wanted) {
    Vec3 c = lightView.transformPoint(wanted);
    bool covered = shadowPlaced_ && lightView.m == shadowLightView_.m &&
                   std::abs(c.x - shadowCentre_.x) <= kShadowSlack &&
                   std::abs(c.y - shadowCentre_.y) <= kShadowSlack &&
                   std::abs(c.z - shadowCentre_.z) <= kShadowSlack;
    if (covered) return false;
    // Whole texels only, so the shadows' edges do not crawl as the map moves.
    float texel = 2 * kShadowMapReach / static_cast<float>(kShadowMapSize);
    shadowCentre_ = {std::floor(c.x / texel) * texel, std::floor(c.y / texel) * texel, c.z};
    shadowLightView_ = lightView;
    shadowPlaced_ = true;
    casters_.dropKept();
    return true;
}

Mat4 SceneRenderer::shadowPass(const engine::Light& light, const engine::Camera& camera) {
    const engine::SceneObject& eyeObject = camera.object();
    Mat4 lightView = Mat4::view(Vec3::zero(), light.object().rotation());
    bool moved =
        placeShadowMap(lightView, eyeObject.position() + eyeObject.forward() * (kShadowReach * 0.6f));
    const Vec3& c = shadowCentre_;
    constexpr float r = kShadowMapReach;
    float depthAlong = -c.z;
    Mat4 lightViewProjection =
        Mat4::orthographic(c.x - r, c.x + r, c.y - r, c.y + r, depthAlong - 4 * r, depthAlong + 4 * r) *
        lightView;

    casters_.beginFrame();
    for (const Item& item : items_)
        if (castsShadow(item.color, item.castShadows, *item.mesh))
            casters_.note(item.source, item.mesh, item.model);
    bool keptHolds = casters_.endFrame();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Faces turned from the sun lie behind the ones turned to it: leaving them out halves the work and
    // changes no depth the lit pass compares against.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_->use();
    depth_->set("u_lightViewProjection", lightViewProjection);
    if (!keptHolds || moved) {
        casters_.keepStill();
        keptShadowMap_->beginPass();
        drawCasters(lightViewProjection, true);
        patches_.spoilAll();
    }
    // Each frame: the kept map where the last frame's moving casters were, then whatever moves or came
    // since, over it.
    shadowMap_->beginPassFrom(*keptShadowMap_, patches_.takeStale());
    drawCasters(lightViewProjection, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CCW);
    return lightViewProjection;
}

void SceneRenderer::drawCasters(const Mat4& lightViewProjection, bool kept) {
    GLint model = depth_->uniform("u_model");
    Frustum reach(lightViewProjection);
    for (const Item& item : items_) {
        if (!castsShadow(item.color, item.castShadows, *item.mesh) || casters_.kept(item.source) != kept ||
            !reach.mayContain(item.centre, item.radius))
            continue;
        glUniformMatrix4fv(model, 1, GL_FALSE, item.model.data());
        frontFaceOf(item);
        item.mesh->drawOpaque();
        if (!kept) {
            Vec3 c = lightViewProjection.transformPoint(item.centre);
            patches_.addFootprint(c.x, c.y, item.radius / kShadowMapReach);
        }
        ++counts_.shadowDraws;
        counts_.shadowTriangles += item.mesh->triangles();
    }
}

void SceneRenderer::skyPass(const Mat4& viewProjection, Vec3 eye) {
    engine::RenderSettings defaults;
    const engine::RenderSettings& s = found_.settings ? *found_.settings : defaults;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_->use();
    sky_->set("u_inverseViewProjection", viewProjection.inverse());
    sky_->set("u_eye", eye.x, eye.y, eye.z);
    sky_->set("u_top", s.skyTop.r, s.skyTop.g, s.skyTop.b);
    sky_->set("u_horizon", s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
    sky_->set("u_fogColor", s.fogColor.r, s.fogColor.g, s.fogColor.b);
    Vec3 toSun = found_.light ? -found_.light->object().forward() : Vec3{0, 1, 0};
    sky_->set("u_toSun", toSun.x, toSun.y, toSun.z);
    glBindVertexArray(emptyArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++counts_.draws;
    ++counts_.triangles;
}

void SceneRenderer::prepareLit(const Mat4& viewProjection, const Mat4& lightViewProjection, Vec3 eye) {
    engine::RenderSettings defaults;
    const engine::RenderSettings& s = found_.settings ? *found_.settings : defaults;
    const engine::Light* light = found_.light;
    LitFrame& f = litFrame_;
    f.viewProjection = viewProjection;
    f.lightViewProjection = lightViewProjection;
    f.shadows = light && light->shadows;
    f.toLight = light ? -light->object().forward() : Vec3{0, 1, 0};
    engine::Color sun = light ? light->color : engine::Color::black();
    float intensity = light ? light->intensity : 0;
    f.lightColor = {sun.r * intensity, sun.g * intensity, sun.b * intensity};
    f.ambient = {s.ambient.r, s.ambient.g, s.ambient.b};
    // The ground gives back a little of the sky's light, warmed by the town's stone and grass.
    f.groundAmbient = {s.ambient.r * 0.55f, s.ambient.g * 0.5f, s.ambient.b * 0.42f};
    f.eye = eye;
    f.fogColor = {s.fogColor.r, s.fogColor.g, s.fogColor.b};
    f.fogStart = s.fogStart;
    f.fogEnd = s.fogEnd;
    litConfigured_ = 0;
    state_ = {};
}

void SceneRenderer::setFrameUniforms(const ShaderProgram& p) const {
    const LitFrame& f = litFrame_;
    p.set("u_viewProjection", f.viewProjection);
    p.set("u_lightViewProjection", f.lightViewProjection);
    p.set("u_shadows", f.shadows ? 1 : 0);
    p.set("u_shadowMap", 1);
    p.set("u_texture", 0);
    p.set("u_normalMap", 2);
    p.set("u_texel", 1.0f / static_cast<float>(kShadowMapSize));
    p.set("u_toLight", f.toLight.x, f.toLight.y, f.toLight.z);
    p.set("u_lightColor", f.lightColor.x, f.lightColor.y, f.lightColor.z);
    p.set("u_ambient", f.ambient.x, f.ambient.y, f.ambient.z);
    p.set("u_groundAmbient", f.groundAmbient.x, f.groundAmbient.y, f.groundAmbient.z);
    p.set("u_eye", f.eye.x, f.eye.y, f.eye.z);
    p.set("u_fogColor", f.fogColor.x, f.fogColor.y, f.fogColor.z);
    p.set("u_fogRange", f.fogStart, f.fogEnd);
}

void SceneRenderer::useLit(unsigned features) {
    if (features == state_.features) return;
    ShaderProgram& program = lit_.program(features);
    program.use();
    unsigned bit = 1u << features;
    if (!(litConfigured_ & bit)) {
        setFrameUniforms(program);
        litConfigured_ |= bit;
    }
    // Uniforms belong to the program: what the last one was given says nothing of this one. The
    // textures bound stay bound.
    LitState fresh;
    fresh.features = features;
    fresh.texture = state_.texture;
    fresh.normalMap = state_.normalMap;
    state_ = fresh;
}

unsigned SceneRenderer::featuresOf(const Item& item, const GpuMesh::Part& part) {
    const MeshMaterial& m = part.material;
    unsigned features = 0;
    if (textureOf(item, part)) features |= LitShaders::Textured;
    if (m.alphaCutoff > 0) features |= LitShaders::CutOut;
    // An unlit part's normal is never looked at.
    if (item.emissive)
        features |= LitShaders::Unlit;
    else if (m.normalMap)
        features |= LitShaders::NormalMapped;
    return features;
}

SceneRenderer::PartDraw SceneRenderer::partDraw(const Item& item, const GpuMesh::Part& part) {
    return {&item, &part, featuresOf(item, part), textureOf(item, part), item.distance};
}

std::vector<SceneRenderer::PartDraw> SceneRenderer::opaquePass(const Mat4& viewProjection,
                                                               const Mat4& lightViewProjection, Vec3 eye) {
    prepareLit(viewProjection, lightViewProjection, eye);
    shadowMap_->bindForSampling(GL_TEXTURE1);

    std::vector<PartDraw> opaque;
    std::vector<PartDraw> blended;
    Frustum view(viewProjection);
    for (Item& item : items_) {
        if (!view.mayContain(item.centre, item.radius)) continue;
        item.distance = Vec3::distance(item.centre, eye);
        // A see-through tint makes every part of the item see-through.
        bool tinted = item.color.a < 1;
        for (const GpuMesh::Part& part : item.mesh->parts())
            (tinted || part.material.blended ? blended : opaque).push_back(partDraw(item, part));
    }
    // Near to far, by the nearest point of each item's sphere, so the depth test spares the pixels
    // behind; that saves more than grouping by program would (a switch costs a few microseconds). What
    // lies flat, the ground and the roads, is under everything else: drawn last, most of its pixels
    // are already hidden. An item's parts keep their order, for faces that lie on one another.
    auto order = [](const PartDraw& d) {
        const Item& item = *d.item;
        return std::pair(item.flat, std::max(0.0f, item.distance - item.radius));
    };
    std::stable_sort(opaque.begin(), opaque.end(),
                     [&](const PartDraw& a, const PartDraw& b) { return order(a) < order(b); });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    // The sun pass sets culling for itself: start again from a state GL is known to hold.
    cullingBackFaces_ = false;
    cullBackFaces(true);
    glDisable(GL_BLEND);
    unflushed_ = 0;
    flushes_ = 0;
    for (const PartDraw& draw : opaque) {
        drawPart(draw);
        handOn(draw.part->count / 3);
    }
    cullBackFaces(false);
    return blended;
}

void SceneRenderer::blendedPass(std::vector<PartDraw>& blended) {
    if (blended.empty()) return;
    // See-through things last, far to near, over what is already there; the depth test still hides
    // them behind nearer opaque things, but they write no depth, so glass behind glass shows through.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const PartDraw& a, const PartDraw& b) { return a.distance > b.distance; });
    state_.features = kNoProgram;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    cullBackFaces(true);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const PartDraw& draw : blended)
        drawPart(draw);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    cullBackFaces(false);
    glFrontFace(GL_CCW);
}

void SceneRenderer::frontFaceOf(const Item& item) {
    // Our meshes' outer faces come out anticlockwise on screen, as GL expects; a mirroring scale turns
    // them round.
    glFrontFace(determinant3(item.model) < 0 ? GL_CW : GL_CCW);
}

GLuint SceneRenderer::textureOf(const Item& item, const GpuMesh::Part& part) {
    // The renderer's own texture (a sprite) stands in for a part that brings none.
    return part.material.texture ? part.material.texture : item.texture;
}

void SceneRenderer::beginItem(const Item& item) {
    const LitShaders::DrawUniforms& u = lit_.drawUniforms(state_.features);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.data());
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, item.model.normalMatrix().data());
    frontFaceOf(item);
    item.mesh->bind();
    state_.item = &item;
}

void SceneRenderer::drawPart(const PartDraw& draw) {
    useLit(draw.features);
    const Item& item = *draw.item;
    if (state_.item != &item) beginItem(item);
    const LitShaders::DrawUniforms& u = lit_.drawUniforms(draw.features);
    const MeshMaterial& m = draw.part->material;
    glUniform4f(u.color, item.color.r * m.baseColor.r, item.color.g * m.baseColor.g,
                item.color.b * m.baseColor.b, item.color.a * m.baseColor.a);
    if (m.emissive != state_.emission) {
        state_.emission = m.emissive;
        glUniform3f(u.emission, m.emissive.x, m.emissive.y, m.emissive.z);
    }
    if ((draw.features & LitShaders::CutOut) && m.alphaCutoff != state_.alphaCutoff)
        glUniform1f(u.alphaCutoff, state_.alphaCutoff = m.alphaCutoff);
    if (draw.texture && draw.texture != state_.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, state_.texture = draw.texture);
    }
    if (m.normalMap && m.normalMap != state_.normalMap) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, state_.normalMap = m.normalMap);
    }
    cullBackFaces(!m.doubleSided);
    item.mesh->drawPart(*draw.part);
    ++counts_.draws;
    counts_.triangles += draw.part->count / 3;
}

void SceneRenderer::cullBackFaces(bool on) {
    if (on == cullingBackFaces_) return;
    cullingBackFaces_ = on;
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void SceneRenderer::handOn(long triangles) {
    // A software renderer bins what it is given on this thread and shades it on its own threads only
    // once it is flushed: flushing in pieces lets them shade one piece while the next is binned.
    // The first piece is small: until it is flushed, those threads have nothing to do.
    unflushed_ += triangles;
    if (unflushed_ < (flushes_ ? kTrianglesPerFlush : kTrianglesFirstFlush)) return;
    glFlush();
    unflushed_ = 0;
    ++flushes_;
}

}  // namespace desktop
