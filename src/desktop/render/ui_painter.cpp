/*
 * Draws one quad per call with a single shader program and a fixed six-vertex buffer; position,
 * size, turn and colour all arrive as uniforms. begin() sets the GL state and binds the program
 * and vertex array, then shape() or texture() sets its mode and passes the quad to draw(). For
 * shapes, the fragment shader computes a signed distance to the outline, negative inside, and
 * fades the alpha over about one pixel around zero. solidInside() answers on the CPU which part of
 * a shape is fully covered.
 */
#include "desktop/render/ui_painter.h"

#include <algorithm>
#include <string>

namespace desktop {

namespace {

// Corners run from -0.5 to 0.5 and are scaled to the quad's full size, then turned and moved to
// its centre. v_local keeps the position before the turn, so the distance functions work in the
// quad's own axes. v_uv runs from 0 to 1 and also serves the fill cut-off.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_corner;
uniform mat4 u_projection;
uniform vec2 u_centre;
uniform vec2 u_half;
uniform vec2 u_turn;  // cos, sin
out vec2 v_local;
out vec2 v_uv;
void main() {
    vec2 local = a_corner * u_half * 2.0;
    vec2 turned = vec2(local.x * u_turn.x - local.y * u_turn.y, local.x * u_turn.y + local.y * u_turn.x);
    v_local = local;
    v_uv = a_corner + 0.5;
    gl_Position = u_projection * vec4(u_centre + turned, 0.0, 1.0);
}
)";

// The corner radius comes in front, from kRoundedCorner, so that solidInside() knows the same corners.
constexpr const char* kFragmentBody = R"(
in vec2 v_local;
in vec2 v_uv;
uniform int u_mode;   // 0: shape, 1: texture
uniform int u_shape;  // UiPainter::Shape
uniform vec2 u_half;
uniform float u_param;
uniform vec2 u_point;  // cos, sin of the arrow's direction
uniform float u_fill;
uniform vec4 u_color;
uniform sampler2D u_texture;
out vec4 o_color;

float box(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

float star(vec2 p, float r, float inner) {
    // Five points, one straight up: fold the plane into one tenth and measure to one edge.
    const float an = 3.141593 / 5.0;
    float bn = mod(atan(p.x, p.y), 2.0 * an) - an;
    p = length(p) * vec2(cos(bn), abs(sin(bn)));
    vec2 a = vec2(r, 0.0);
    vec2 b = vec2(inner * cos(an), inner * sin(an));
    vec2 ba = b - a;
    vec2 pa = p - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return -length(pa - ba * h) * sign(pa.y * ba.x - pa.x * ba.y);
}

float distanceToShape() {
    float m = min(u_half.x, u_half.y);
    if (u_shape == 0) return box(v_local, u_half);
    if (u_shape == 1) {
        float r = kRoundedCorner * m;
        return box(v_local, u_half - vec2(r)) - r;
    }
    if (u_shape == 2) return length(v_local) - m;
    if (u_shape == 5) {
        float t = u_param * m;
        return abs(length(v_local) - (m - t * 0.5)) - t * 0.5;
    }
    if (u_shape == 3) {
        // In the quad's own proportions, turned to where it points, the distance brought back to units.
        vec2 q = v_local / u_half;
        q = vec2(q.x * u_point.x + q.y * u_point.y, -q.x * u_point.y + q.y * u_point.x);
        float shaft = box(q - vec2(-0.35, 0.0), vec2(0.55, 0.22));
        float head = triangle(q, vec2(0.1, 0.75), vec2(0.95, 0.0), vec2(0.1, -0.75));
        return min(shaft, head) * m;
    }
    return star(v_local / m, 0.95, 0.4) * m;
}

void main() {
    if (v_uv.x > u_fill) discard;
    if (u_mode == 1) {
        o_color = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * u_color;
        return;
    }
    float d = distanceToShape();
    float edge = max(fwidth(d), 1e-4);
    float coverage = clamp(0.5 - d / edge, 0.0, 1.0);
    o_color = vec4(u_color.rgb, u_color.a * coverage);
}
)";

// Two triangles as x, y pairs, sharing the diagonal from bottom left to top right.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};

// std::to_string writes the radius with a decimal point, as 0.300000, so GLSL takes it as a float
// constant.
std::string fragmentSource() {
    return "const float kRoundedCorner = " + std::to_string(UiPainter::kRoundedCorner) + ";\n" +
           kFragmentBody;
}

}  // namespace

// The rectangles may overlap, and the list is empty when nothing qualifies.
std::vector<engine::Widget::Rect> UiPainter::solidInside(const Quad& quad, Shape shape, float inset) {
    bool square = shape == Shape::Rect || shape == Shape::Rounded;
    if (!square || quad.degrees != 0 || quad.fill < 1) return {};
    float halfWidth = quad.width * 0.5f - inset, halfHeight = quad.height * 0.5f - inset;
    // The radius comes from the full size, as in the shader, not from the inset one. A rounded
    // quad of 100 by 40 with inset 1 has a corner of 0.3 * 40 * 0.5 = 6, so the half sizes are 49
    // by 13 for the first rectangle and 43 by 19 for the second.
    float corner = shape == Shape::Rounded ? kRoundedCorner * std::min(quad.width, quad.height) * 0.5f : 0;
    // A rounded shape is whole across its full width between the corners' rows, and over its full
    // height between their columns: two rectangles in a cross.
    std::vector<engine::Widget::Rect> inside;
    // An inset or corner larger than the half size would turn the rectangle inside out, so such a
    // one is dropped.
    auto add = [&](float halfX, float halfY) {
        if (halfX > 0 && halfY > 0)
            inside.push_back({quad.x - halfX, quad.y - halfY, quad.x + halfX, quad.y + halfY});
    };
    add(halfWidth, halfHeight - corner);
    // With no corner this would repeat the first rectangle.
    if (corner > 0) add(halfWidth - corner, halfHeight);
    return inside;
}

UiPainter::UiPainter()
    : program_(std::make_unique<ShaderProgram>("ui", kVertex, fragmentSource())),
      quad_(makeVertexArray()),
      corners_(makeBuffer()) {
    // The vertex array records the buffer and the attribute layout set while it is bound, so
    // begin() only has to bind it again.
    glBindVertexArray(quad_.id());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// Call this again after other code has changed the program, vertex array or blending: the drawing
// calls do not restore them.
void UiPainter::begin(const Mat4& projection) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended with a source factor of one, so drawing over an opaque target leaves it
    // opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->use();
    program_->set("u_projection", projection);
    program_->set("u_texture", 0);
    glBindVertexArray(quad_.id());
}

// Shared last step of shape() and texture(), which must have set the mode first. The sine and
// cosine are taken here once per quad, not per vertex.
void UiPainter::draw(const Quad& quad) {
    float radians = quad.degrees * engine::Quat::kDegToRad;
    program_->set("u_centre", quad.x, quad.y);
    program_->set("u_half", quad.width * 0.5f, quad.height * 0.5f);
    program_->set("u_turn", std::cos(radians), std::sin(radians));
    program_->set("u_fill", quad.fill);
    program_->set("u_color", quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

// The enum's number goes straight to the shader, so the values of Shape must match its u_shape
// tests. For a ring of radius 50, a param of 0.2 gives a band from 40 to 50. pointDegrees turns
// the arrow within the quad's box, while quad.degrees turns the box itself.
void UiPainter::shape(const Quad& quad, Shape shape, float param, float pointDegrees) {
    float radians = pointDegrees * engine::Quat::kDegToRad;
    program_->set("u_mode", 0);
    program_->set("u_shape", static_cast<int>(shape));
    program_->set("u_param", param);
    program_->set("u_point", std::cos(radians), std::sin(radians));
    draw(quad);
}

// Binds to unit 0, which begin() assigned to the sampler. The shader flips v, since the first row
// uploaded is the image's top, and multiplies the texel by the quad's colour, so white leaves it
// unchanged.
void UiPainter::texture(const Quad& quad, GLuint texture) {
    program_->set("u_mode", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    draw(quad);
}

}  // namespace desktop
