#pragma once

#include <memory>
#include <vector>

#include "desktop/render/gl_object.h"
#include "desktop/render/mat4.h"
#include "desktop/render/shader_program.h"
#include "platform/engine/core/color.h"
#include "platform/engine/ui/widget.h"

namespace desktop {

// Flat 2D drawing on the canvas: shapes drawn by distance functions in the fragment shader, so they
// stay crisp at any window size, and textured quads (images, text). One quad per call: a screen of
// widgets is a few hundred quads at most.
class UiPainter {
  public:
    enum class Shape { Rect = 0, Rounded = 1, Circle = 2, Arrow = 3, Star = 4, Ring = 5 };
    // A rounded shape's corner radius, as a share of its shorter half side.
    static constexpr float kRoundedCorner = 0.3f;

    struct Quad {
        float x = 0, y = 0;  // Centre, canvas units.
        float width = 0, height = 0;
        float degrees = 0;  // Turned anticlockwise about the centre.
        engine::Color color = engine::Color::white();
        float fill = 1;  // Share of the width drawn, from the left edge.

        // A plain quad filling a rectangle given by its edges.
        static Quad covering(float left, float bottom, float right, float top, engine::Color color) {
            return {(left + right) * 0.5f, (bottom + top) * 0.5f, right - left, top - bottom, 0, color, 1};
        }
    };

    // Where `shape` in `quad` paints its colour whole, `inset` canvas units in from its soft edge: for a
    // quad of opaque colour, the part of the window it certainly hides. At most two rectangles; none
    // for a shape turned, cut short by its fill, or other than a rectangle or a rounded one.
    static std::vector<engine::Widget::Rect> solidInside(const Quad& quad, Shape shape, float inset);

    UiPainter();

    // Sets the state every call below relies on: the projection, blending on, depth off.
    void begin(const Mat4& projection);

    // `param` is the ring's thickness as a share of its radius; `pointDegrees` turns an arrow inside
    // its quad (0 points right).
    void shape(const Quad& quad, Shape shape, float param = 0, float pointDegrees = 0);
    // A texture whose first row is its top (images as files and text store them so).
    void texture(const Quad& quad, GLuint texture);

  private:
    void draw(const Quad& quad);

    std::unique_ptr<ShaderProgram> program_;
    GlVertexArray quad_;
    GlBuffer corners_;
};

}  // namespace desktop
