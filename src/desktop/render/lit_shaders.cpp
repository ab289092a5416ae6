/*
 * Builds the lit shader on demand, in up to sixteen forms, from one vertex source and one fragment
 * source. A feature mask is the index into both arrays and decides which #define lines go ahead of
 * the fragment source, whose #ifdef blocks keep or drop their steps. program() makes a form on
 * first request and stores its uniform locations beside it; drawUniforms() goes through program(),
 * so either may be called first.
 */
#include "desktop/render/lit_shaders.h"

#include <string>

namespace desktop {

namespace {

// Shared by every form. The normal goes out unnormalised, since interpolation changes its length
// anyway and the fragment shader normalises it. v_light is in the light's clip space, before the
// divide by w in sunlit().
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_color;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_light;
out vec3 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_color = a_color;
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    v_light = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";

// The shadow bias grows as a face turns from the light, from 0.0006 facing it to 0.0026 edge-on,
// to keep slanted faces from shading themselves. Points beyond the map's sides or far end count as
// sunlit. u_toLight must have unit length for its dot products to be cosines. With a fog range of
// 50 to 150, a distance of 100 gives half fog; the 0.001 floor keeps an empty range from dividing
// by zero.
constexpr const char* kFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_light;
in vec3 v_color;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform sampler2D u_texture;
uniform float u_alphaCutoff;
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

#ifdef NORMAL_MAPPED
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
#endif

void main() {
    vec4 base = u_color * vec4(v_color, 1.0);
    vec3 glow = u_emission;
#ifdef TEXTURED
    vec4 texel = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
    base *= texel;
    glow *= texel.rgb;  // A sign's letters glow, not its dark ground.
#endif
#ifdef CUT_OUT
    if (base.a < u_alphaCutoff) discard;
#endif
#ifdef UNLIT
    vec3 lit = base.rgb;
#else
    vec3 n = normalize(gl_FrontFacing ? v_normal : -v_normal);
#ifdef NORMAL_MAPPED
    n = mappedNormal(n);
#endif
    float diffuse = max(dot(n, u_toLight), 0.0);
    // Light from the sky above and from the ground below, so faces turned from the sun keep their
    // shape.
    vec3 ambient = mix(u_groundAmbient, u_ambient, 0.5 + 0.5 * n.y);
    // Faces turned from the sun get none of its light: no shadow lookups for them.
    float sun = diffuse > 0.0 ? diffuse * sunlit(n) : 0.0;
    vec3 lit = base.rgb * (ambient + u_lightColor * sun) + glow;
#endif
    float distance = length(v_world - u_eye);
    float fog = clamp((distance - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
    o_color = vec4(mix(lit, u_fogColor, fog), base.a);
}
)";

// Each define ends its own line, as the preprocessor needs. Features 3 give TEXTURED and CUT_OUT;
// 0 gives an empty string, the plain lit form.
std::string defines(unsigned features) {
    std::string text;
    if (features & LitShaders::Textured) text += "#define TEXTURED\n";
    if (features & LitShaders::CutOut) text += "#define CUT_OUT\n";
    if (features & LitShaders::NormalMapped) text += "#define NORMAL_MAPPED\n";
    if (features & LitShaders::Unlit) text += "#define UNLIT\n";
    return text;
}

}  // namespace

ShaderProgram& LitShaders::program(unsigned features) {
    // A reference to the slot, so that the assignment below fills the array. at() throws for a
    // mask of 16 or more.
    std::unique_ptr<ShaderProgram>& program = programs_.at(features);
    if (!program) {
        std::string name = "lit " + std::to_string(features);
        program = std::make_unique<ShaderProgram>(name, kVertex, defines(features) + kFragment);
        const ShaderProgram& p = *program;
        // The order must follow the fields of DrawUniforms, as only position ties them together.
        // GL may give no location to a uniform that a form does not read, and ignores a value set
        // at location -1.
        uniforms_[features] = {p.uniform("u_model"), p.uniform("u_normalMatrix"), p.uniform("u_color"),
                               p.uniform("u_emission"), p.uniform("u_alphaCutoff")};
    }
    return *program;
}

const LitShaders::DrawUniforms& LitShaders::drawUniforms(unsigned features) {
    // Must come first: until the form is built, its entry holds only -1.
    program(features);
    return uniforms_.at(features);
}

}  // namespace desktop
