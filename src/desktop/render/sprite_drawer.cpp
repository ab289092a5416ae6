/*
 * Turns a sprite and a quad into calls on the painter. draw() looks the sprite up, lets paintOf()
 * choose between texture and shape, paints the result and then lays the look's label over it. The
 * public paintOf() makes the same choice without painting, and both go through the static
 * overload, so they cannot disagree.
 */
#include "desktop/render/sprite_drawer.h"

#include <algorithm>

namespace desktop {

UiPainter::Shape painterShape(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Rect:
            return UiPainter::Shape::Rect;
        case SpriteShape::Rounded:
            return UiPainter::Shape::Rounded;
        case SpriteShape::Circle:
            return UiPainter::Shape::Circle;
        case SpriteShape::Arrow:
            return UiPainter::Shape::Arrow;
        case SpriteShape::Star:
            return UiPainter::Shape::Star;
    }
    return UiPainter::Shape::Rect;
}

engine::Color tinted(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

SpriteDrawer::Paint SpriteDrawer::paintOf(const engine::SpriteRef& sprite, const UiPainter::Quad& quad,
                                          UiPainter::Shape plain) {
    return paintOf(sprites_.find(sprite), quad, plain);
}

SpriteDrawer::Paint SpriteDrawer::paintOf(const SpriteLibrary::Sprite* found, const UiPainter::Quad& quad,
                                          UiPainter::Shape plain) {
    // Null stands for an empty reference only. A name the catalogue lacks still has an entry with
    // the default look, so it does not take the `plain` shape.
    if (!found) return {quad, plain};
    // An image is tinted by the quad's colour alone; the look's colour and shape are not used.
    if (found->texture) return {quad, UiPainter::Shape::Rect, 0, found->texture.id()};
    UiPainter::Quad q = quad;
    q.color = tinted(found->look.color, quad.color);
    return {q, painterShape(found->look.shape), found->look.arrowDegrees};
}

void SpriteDrawer::draw(const engine::SpriteRef& sprite, const UiPainter::Quad& quad, float pixelsPerUnit,
                        UiPainter::Shape plain) {
    const SpriteLibrary::Sprite* found = sprites_.find(sprite);
    Paint paint = paintOf(found, quad, plain);
    if (paint.texture) {
        painter_.texture(paint.quad, paint.texture);
    } else {
        painter_.shape(paint.quad, paint.shape, 0, paint.arrowDegrees);
    }
    // Applies to images too: an entry with both a file and a label gets its label on top of the
    // picture.
    if (!found || found->look.label.empty()) return;
    // Only the width is narrowed, so a circle in a 200 by 100 quad leaves 85 for its label, while
    // the text size still follows the full height.
    UiPainter::Quad room = quad;
    // A round face is only as wide as it is high, and its label must stay inside the circle.
    if (found->look.shape == SpriteShape::Circle) room.width = std::min(quad.width, quad.height) * 0.85f;
    label(found->look.label, room, found->look.labelColor, pixelsPerUnit);
}

void SpriteDrawer::label(std::string_view text, const UiPainter::Quad& quad, engine::Color color,
                         float pixelsPerUnit) {
    // A quad 100 high gets text of size 42; one 10 high would get 4.2 and is held at 8.
    float size = std::clamp(quad.height * 0.42f, 8.0f, 96.0f);
    engine::Widget::Rect rect{quad.x - quad.width * 0.5f, quad.y - quad.height * 0.5f,
                              quad.x + quad.width * 0.5f, quad.y + quad.height * 0.5f};
    // The label fades with its quad but does not take on the quad's colour.
    color.a *= quad.color.a;
    text_.drawFitted(painter_, text, size, color, rect, pixelsPerUnit, quad.degrees);
}

}  // namespace desktop
