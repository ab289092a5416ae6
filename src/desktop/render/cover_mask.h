#pragma once

#include <memory>
#include <vector>

#include "desktop/render/gl_object.h"
#include "desktop/render/mat4.h"
#include "desktop/render/shader_program.h"
#include "platform/engine/ui/widget.h"

namespace desktop {

// Where the UI will paint opaque over the 3D view this frame: rectangles in the canvas's units, and
// how those units map to clip space.
struct UiCover {
    Mat4 toClip;
    std::vector<engine::Widget::Rect> rects;
};

// Marks a frame's UI cover in the depth buffer as nearer than anything the view holds, before the view
// is drawn. A software renderer tests depth before it shades, so the scene, the sky and the glass behind
// a dialog cost nothing there: a dialog over a third of the window hid a third of the lit pass's work.
// No colour is written; the UI paints those pixels afterwards anyway.
class CoverMask {
  public:
    CoverMask();

    void draw(const UiCover& cover);

  private:
    std::unique_ptr<ShaderProgram> program_;
    GlVertexArray array_;
    GlBuffer corners_;
    std::vector<float> points_;
};

}  // namespace desktop
