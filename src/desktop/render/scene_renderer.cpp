#include "desktop/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_light;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    v_light = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_light;
uniform vec4 u_color;
uniform int u_emissive;
uniform vec3 u_emission;
uniform int u_textured;
uniform sampler2D u_texture;
uniform float u_alphaCutoff;
uniform int u_normalMapped;
uniform sampler2D u_normalMap;
uniform int u_shadows;
uniform highp sampler2DShadow u_shadowMap;
uniform float u_texel;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_groundAmbient;
uniform vec3 u_eye;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;

float sunlit(vec3 n) {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, u_toLight), 0.0);
    float bias = 0.0006 + 0.002 * slope;
    // Four lookups on a small rotated square, each already a blend of the four nearest comparisons
    // by the map's linear filter: a soft edge without the stair steps of a single lookup, for less than
    // half of what a 3x3 grid of lookups costs every lit pixel.
    vec2 a = vec2(0.35, 0.85) * u_texel, b = vec2(0.85, -0.35) * u_texel;
    float z = p.z - bias;
    return 0.25 * (texture(u_shadowMap, vec3(p.xy + a, z)) + texture(u_shadowMap, vec3(p.xy - a, z)) +
                   texture(u_shadowMap, vec3(p.xy + b, z)) + texture(u_shadowMap, vec3(p.xy - b, z)));
}

// The normal map's tangent frame from the screen-space change of position and texture coordinate, so
// meshes need no tangents of their own.
vec3 mappedNormal(vec3 n) {
    vec3 dp1 = dFdx(v_world), dp2 = dFdy(v_world);
    vec2 duv1 = dFdx(v_uv), duv2 = dFdy(v_uv);
    vec3 t = dp1 * duv2.y - dp2 * duv1.y;
    vec3 b = dp2 * duv1.x - dp1 * duv2.x;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
    vec3 m = texture(u_normalMap, vec2(v_uv.x, 1.0 - v_uv.y)).xyz * 2.0 - 1.0;
    return normalize(mat3(t * scale, b * scale, n) * m);
}

void main() {
    vec4 base = u_color;
    vec3 glow = u_emission;
    if (u_textured == 1) {
        vec4 texel = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
        base *= texel;
        glow *= texel.rgb;  // A sign's letters glow, not its dark ground.
    }
    if (base.a < u_alphaCutoff) discard;
    vec3 lit = base.rgb;
    if (u_emissive == 0) {
        vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);
        if (u_normalMapped == 1) n = mappedNormal(n);
        float diffuse = max(dot(n, u_toLight), 0.0);
        // Light from the sky above and from the ground below, so faces turned from the sun keep
        // their shape.
        vec3 ambient = mix(u_groundAmbient, u_ambient, 0.5 + 0.5 * n.y);
        // Faces turned from the sun get none of its light: no shadow lookups for them.
        float sun = diffuse > 0.0 ? diffuse * sunlit(n) : 0.0;
        lit = base.rgb * (ambient + u_lightColor * sun) + glow;
    }
    float distance = length(v_world - u_eye);
    float fog = clamp((distance - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(lit, u_fogColor, fog), base.a);
}
)";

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
}

SceneRenderer::SceneRenderer(MeshLibrary& meshes, SpriteBaker& textures, PassTimer* timer)
    : meshes_(meshes),
      textures_(textures),
      timer_(timer),
      lit_(std::make_unique<ShaderProgram>("lit", kLitVertex, kLitFragment)),
      depth_(std::make_unique<ShaderProgram>("depth", kDepthVertex, kDepthFragment)),
      sky_(std::make_unique<ShaderProgram>("sky", kSkyVertex, kSkyFragment)),
      shadowMap_(std::make_unique<ShadowMap>(kShadowMapSize)),
      keptShadowMap_(std::make_unique<ShadowMap>(kShadowMapSize)),
      emptyArray_(makeVertexArray()) {
    litUniforms_ = {lit_->uniform("u_model"),       lit_->uniform("u_normalMatrix"),
                    lit_->uniform("u_color"),       lit_->uniform("u_emissive"),
                    lit_->uniform("u_textured"),    lit_->uniform("u_emission"),
                    lit_->uniform("u_alphaCutoff"), lit_->uniform("u_normalMapped")};
}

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

void SceneRenderer::draw(engine::World& world, int drawableWidth, int drawableHeight) {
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
    std::vector<Blended> blended = opaquePass(viewProjection, lightViewProjection, eye);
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
    }
    // Each frame: the kept map, then whatever moves or came since, over it.
    shadowMap_->beginPassFrom(*keptShadowMap_);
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

std::vector<SceneRenderer::Blended> SceneRenderer::opaquePass(const Mat4& viewProjection,
                                                              const Mat4& lightViewProjection, Vec3 eye) {
    engine::RenderSettings defaults;
    const engine::RenderSettings& s = found_.settings ? *found_.settings : defaults;
    const engine::Light* light = found_.light;
    bool shadows = light && light->shadows;
    Vec3 toLight = light ? -light->object().forward() : Vec3{0, 1, 0};
    engine::Color sun = light ? light->color : engine::Color::black();
    float intensity = light ? light->intensity : 0;

    lit_->use();
    lit_->set("u_viewProjection", viewProjection);
    lit_->set("u_lightViewProjection", lightViewProjection);
    lit_->set("u_shadows", shadows ? 1 : 0);
    lit_->set("u_shadowMap", 1);
    lit_->set("u_texture", 0);
    lit_->set("u_normalMap", 2);
    lit_->set("u_texel", 1.0f / static_cast<float>(kShadowMapSize));
    lit_->set("u_toLight", toLight.x, toLight.y, toLight.z);
    lit_->set("u_lightColor", sun.r * intensity, sun.g * intensity, sun.b * intensity);
    lit_->set("u_ambient", s.ambient.r, s.ambient.g, s.ambient.b);
    // The ground gives back a little of the sky's light, warmed by the town's stone and grass.
    lit_->set("u_groundAmbient", s.ambient.r * 0.55f, s.ambient.g * 0.5f, s.ambient.b * 0.42f);
    lit_->set("u_eye", eye.x, eye.y, eye.z);
    lit_->set("u_fogColor", s.fogColor.r, s.fogColor.g, s.fogColor.b);
    lit_->set("u_fogRange", s.fogStart, s.fogEnd);
    shadowMap_->bindForSampling(GL_TEXTURE1);
    state_ = {};

    std::vector<Item*> opaque;
    std::vector<Blended> blended;
    Frustum view(viewProjection);
    for (Item& item : items_) {
        if (!view.mayContain(item.centre, item.radius)) continue;
        item.distance = Vec3::distance(item.centre, eye);
        if (item.color.a < 1) {
            blended.push_back({&item, nullptr, item.distance});
            continue;
        }
        if (item.mesh->hasOpaqueParts()) opaque.push_back(&item);
        if (!item.mesh->hasBlendedParts()) continue;
        for (const GpuMesh::Part& part : item.mesh->parts())
            if (part.material.blended) blended.push_back({&item, &part, item.distance});
    }
    // Grouped by what switches the shader's branches and textures, which is dear on a software
    // renderer, then near to far within a group, so the depth test spares the pixels behind.
    std::sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) {
        return std::tuple(a->emissive, a->texture, a->distance) <
               std::tuple(b->emissive, b->texture, b->distance);
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const Item* item : opaque)
        drawOpaqueParts(*item);
    glDisable(GL_CULL_FACE);
    return blended;
}

void SceneRenderer::blendedPass(std::vector<Blended>& blended) {
    if (blended.empty()) return;
    // See-through things last, far to near, over what is already there; the depth test still hides
    // them behind nearer opaque things, but they write no depth, so glass behind glass shows through.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    lit_->use();
    state_ = {};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Blended& b : blended) {
        beginItem(*b.item);
        if (b.part) {
            drawPart(*b.item, *b.part);
            continue;
        }
        for (const GpuMesh::Part& part : b.item->mesh->parts())
            drawPart(*b.item, part);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void SceneRenderer::frontFaceOf(const Item& item) {
    // Our meshes' outer faces come out anticlockwise on screen, as GL expects; a mirroring scale turns
    // them round.
    glFrontFace(determinant3(item.model) < 0 ? GL_CW : GL_CCW);
}

void SceneRenderer::drawOpaqueParts(const Item& item) {
    beginItem(item);
    for (const GpuMesh::Part& part : item.mesh->parts())
        if (!part.material.blended) drawPart(item, part);
}

void SceneRenderer::beginItem(const Item& item) {
    const LitUniforms& u = litUniforms_;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.data());
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, item.model.normalMatrix().data());
    // The branch switches only when it changes: each switch costs as much as many draws.
    int emissive = item.emissive ? 1 : 0;
    if (emissive != state_.emissive) glUniform1i(u.emissive, state_.emissive = emissive);
    frontFaceOf(item);
    item.mesh->bind();
}

void SceneRenderer::drawPart(const Item& item, const GpuMesh::Part& part) {
    const LitUniforms& u = litUniforms_;
    const MeshMaterial& m = part.material;
    // The renderer's own texture (a sprite) stands in for a part that brings none.
    GLuint texture = m.texture ? m.texture : item.texture;
    glUniform4f(u.color, item.color.r * m.baseColor.r, item.color.g * m.baseColor.g,
                item.color.b * m.baseColor.b, item.color.a * m.baseColor.a);
    int textured = texture ? 1 : 0, mapped = m.normalMap ? 1 : 0;
    if (textured != state_.textured) glUniform1i(u.textured, state_.textured = textured);
    if (mapped != state_.normalMapped) glUniform1i(u.normalMapped, state_.normalMapped = mapped);
    if (m.emissive != state_.emission) {
        state_.emission = m.emissive;
        glUniform3f(u.emission, m.emissive.x, m.emissive.y, m.emissive.z);
    }
    if (m.alphaCutoff != state_.alphaCutoff) glUniform1f(u.alphaCutoff, state_.alphaCutoff = m.alphaCutoff);
    if (texture && texture != state_.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, state_.texture = texture);
    }
    if (m.normalMap && m.normalMap != state_.normalMap) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, state_.normalMap = m.normalMap);
    }
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    item.mesh->drawPart(part);
    if (m.doubleSided) glEnable(GL_CULL_FACE);
    ++counts_.draws;
    counts_.triangles += part.count / 3;
}

}  // namespace desktop
