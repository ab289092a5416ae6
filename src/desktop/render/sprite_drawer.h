#pragma once

#include "desktop/render/sprite_library.h"
#include "desktop/render/text_renderer.h"
#include "desktop/render/ui_painter.h"

namespace desktop {

// Puts a sprite into a quad: its image file, or its drawn shape and label, tinted by the quad's colour.
class SpriteDrawer {
  public:
    SpriteDrawer(UiPainter& painter, TextRenderer& text, SpriteLibrary& sprites)
        : painter_(painter), text_(text), sprites_(sprites) {}

    // What draw() paints of a sprite before its label: its texture, or a shape in the quad's colour
    // tinted by the look's.
    struct Paint {
        UiPainter::Quad quad;
        UiPainter::Shape shape = UiPainter::Shape::Rect;
        float arrowDegrees = 0;
        GLuint texture = 0;  // Non-zero: the quad shows this texture.
    };
    Paint paintOf(const engine::SpriteRef& sprite, const UiPainter::Quad& quad,
                  UiPainter::Shape plain = UiPainter::Shape::Rect);

    // Without a sprite, `plain` in the quad's colour.
    void draw(const engine::SpriteRef& sprite, const UiPainter::Quad& quad, float pixelsPerUnit,
              UiPainter::Shape plain = UiPainter::Shape::Rect);
    void label(std::string_view text, const UiPainter::Quad& quad, engine::Color color, float pixelsPerUnit);

    UiPainter& painter() { return painter_; }
    TextRenderer& text() { return text_; }

  private:
    static Paint paintOf(const SpriteLibrary::Sprite* found, const UiPainter::Quad& quad,
                         UiPainter::Shape plain);

    UiPainter& painter_;
    TextRenderer& text_;
    SpriteLibrary& sprites_;
};

UiPainter::Shape painterShape(SpriteShape shape);
engine::Color tinted(engine::Color a, engine::Color b);

}  // namespace desktop
