/*
 * Turns the cover's rectangles into triangles and draws them into the depth buffer alone. The
 * constructor sets up the program and vertex layout once; each draw refills the same buffer with
 * that frame's corners.
 */
#include "desktop/render/cover_mask.h"

#include <iterator>

namespace desktop {

namespace {

// On the near plane: depth 0, in front of all the view can hold.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_point;
uniform mat4 u_toClip;
void main() {
    vec4 p = u_toClip * vec4(a_point, 0.0, 1.0);
    gl_Position = vec4(p.xy, -p.w, p.w);
}
)";

constexpr const char* kFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(0.0);
}
)";

}  // namespace

CoverMask::CoverMask()
    : program_(std::make_unique<ShaderProgram>("cover", kVertex, kFragment)),
      array_(makeVertexArray()),
      corners_(makeBuffer()) {
    // The vertex array remembers both the layout and the buffer bound when the pointer is set, so
    // draw can replace the buffer's contents without describing them again.
    glBindVertexArray(array_.id());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

void CoverMask::draw(const UiCover& cover) {
    if (cover.rects.empty()) return;
    points_.clear();
    for (const engine::Widget::Rect& r : cover.rects) {
        // Two triangles sharing the diagonal from bottom left to top right: 12 floats, so 6
        // vertices a rectangle.
        const float corners[] = {r.left, r.bottom, r.right, r.bottom, r.right, r.top,
                                 r.left, r.bottom, r.right, r.top,    r.left,  r.top};
        points_.insert(points_.end(), std::begin(corners), std::end(corners));
    }
    // Depth is written only while the depth test is on, so it is enabled with a comparison that
    // passes everywhere instead of being turned off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    program_->use();
    program_->set("u_toClip", cover.toClip);
    glBindVertexArray(array_.id());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points_.size() * sizeof(float)), points_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(points_.size() / 2));
    // Only the colour mask and the vertex array binding are put back. Depth function, blending and
    // culling stay as set here, so whatever draws next must choose its own.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace desktop
