/*
 * Paints the canvas's layers back to front through the sprite drawer's painter and text renderer,
 * and works out which areas those layers will hide completely. Each widget becomes a quad, moved
 * and rotated when it hangs on a steering wheel, and goes to the routine for its kind. The cover
 * pass builds its quads with the same helpers, so what it reports agrees with what is painted. The
 * drawing routines rely on draw having begun the painter and stored the pixel scale for this view.
 */
#include "desktop/ui/ui_drawer.h"

#include <cmath>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace desktop {

namespace {

// A button with no picture of its own and none beside it still has to look pressable.
constexpr engine::Color kButtonFace{0.18f, 0.42f, 0.78f, 1};
constexpr engine::Color kTrack{0.12f, 0.13f, 0.17f, 0.85f};
constexpr engine::Color kTrackFill{0.26f, 0.62f, 1.0f, 1};
constexpr engine::Color kHandle{0.95f, 0.96f, 0.98f, 1};
constexpr engine::Color kWheelRim{0.16f, 0.17f, 0.2f, 0.92f};
constexpr engine::Color kWheelMark{0.95f, 0.55f, 0.1f, 1};
constexpr engine::Color kFocus{1.0f, 0.9f, 0.2f, 1};

// Only the colour darkens; alpha stays, so a held button is as opaque as a free one.
engine::Color pressedLook(engine::Color c) {
    return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
}

// Moves the colour halfway to its own grey, then takes 60% of colour and alpha. Opaque red (1, 0,
// 0, 1) has a grey of 1/3 and comes out as (0.4, 0.1, 0.1, 0.6). The lower alpha also keeps a
// dimmed button that was opaque out of cover().
engine::Color dimmedLook(engine::Color c) {
    float grey = (c.r + c.g + c.b) / 3;
    auto toward = [grey](float v) { return 0.5f * v + 0.5f * grey; };
    return {toward(c.r) * 0.6f, toward(c.g) * 0.6f, toward(c.b) * 0.6f, c.a * 0.6f};
}

}  // namespace

// Zero degrees stands for no turn, whether there is no live wheel on the object or above it, or
// the wheel is at rest; the centre is not used then.
UiDrawer::Turn UiDrawer::turnOf(const engine::SceneObject& object) {
    controls::SteeringWheel* wheel = UiLayers::wheelAbove(object);
    if (!wheel) return {};
    engine::Vec3 centre = wheel->object().position();
    // The wheel counts clockwise; the painter turns anticlockwise.
    return {centre.x, centre.y, -wheel->angle()};
}

UiPainter::Quad UiDrawer::quadOf(const engine::Widget& widget, engine::Color color, const Turn& turn) const {
    engine::Widget::Rect r = widget.rect();
    UiPainter::Quad q;
    q.x = (r.left + r.right) * 0.5f;
    q.y = (r.bottom + r.top) * 0.5f;
    q.width = r.right - r.left;
    q.height = r.top - r.bottom;
    q.color = color;
    // The quad's centre travels around the wheel's centre while the quad itself is rotated by the
    // same angle, so the widget turns as if fixed to the wheel. At 90 degrees, a widget 100 units
    // to the right of the centre lands 100 units above it.
    if (turn.degrees != 0) {
        float a = turn.degrees * engine::Quat::kDegToRad;
        float dx = q.x - turn.cx, dy = q.y - turn.cy;
        q.x = turn.cx + dx * std::cos(a) - dy * std::sin(a);
        q.y = turn.cy + dx * std::sin(a) + dy * std::cos(a);
        q.degrees = turn.degrees;
    }
    return q;
}

void UiDrawer::draw(engine::World& world, const std::vector<UiLayer>& layers, const CanvasView& view,
                    MenuFocus* focus) {
    pixelsPerUnit_ = view.pixelsPerUnit();
    sprites_.painter().begin(view.projection());
    for (const UiLayer& layer : layers) {
        // A wheel's layer carries no widget, so it has to be finished before the widget pointer is
        // used below.
        if (layer.wheel) {
            wheel(*layer.wheel);
            continue;
        }
        const engine::Widget* w = layer.widget;
        Turn turn = turnOf(w->object());
        if (auto* i = dynamic_cast<const engine::Image*>(w)) image(*i, turn);
        if (auto* b = dynamic_cast<const engine::Button*>(w)) button(*b, turn);
        if (auto* s = dynamic_cast<const engine::Slider*>(w)) slider(*s);
        if (auto* t = dynamic_cast<const engine::Text*>(w)) text(*t, turn);
    }
    // Comes after all layers so that the frame lies over them. Asking for the current button may
    // also move the focus, when the old one is gone or out of reach, and gives null when nothing
    // can be pressed.
    if (focus && focus->shown()) {
        if (engine::Button* focused = focus->current(world)) focusFrame(*focused);
    }
}

UiCover UiDrawer::cover(const std::vector<UiLayer>& layers, const CanvasView& view) {
    // The rectangles are in canvas units, so the projection goes with them. Dividing by the scale
    // keeps the inset at two pixels for every window size: at half a pixel per unit it is 4 units.
    UiCover cover{view.projection(), {}};
    // Two pixels in from a face's edge, where its soft rim has become its colour whole.
    const float inset = 2 / view.pixelsPerUnit();
    for (const UiLayer& layer : layers) {
        if (!layer.widget) continue;
        const engine::Widget* w = layer.widget;
        // Taken unturned first: the walk up for a steering wheel is made only for a face that would
        // cover, and a turned face covers nothing (an unturned one lies where it would anyway).
        std::optional<SpriteDrawer::Paint> face;
        if (auto* i = dynamic_cast<const engine::Image*>(w))
            face = sprites_.paintOf(i->sprite, imageQuad(*i, {}));
        if (auto* b = dynamic_cast<const engine::Button*>(w)) face = buttonPaint(*b, {});
        // A texture may have see-through parts and an alpha below 1 lets the view show, so neither
        // may count as cover. Sliders and texts leave the face empty and are passed over here as
        // well.
        if (!face || face->texture || face->quad.color.a < 1) continue;
        std::vector<engine::Widget::Rect> inside = UiPainter::solidInside(face->quad, face->shape, inset);
        if (inside.empty() || turnOf(w->object()).degrees != 0) continue;
        cover.rects.insert(cover.rects.end(), inside.begin(), inside.end());
    }
    return cover;
}

// Four bars just outside the button, in a colour no button face uses.
void UiDrawer::focusFrame(const engine::Button& button) {
    engine::Widget::Rect r = button.rect();
    const float gap = 6, bar = 8;
    const float cx = (r.left + r.right) * 0.5f, cy = (r.bottom + r.top) * 0.5f;
    // The bars run over the full outer size, so they meet at the corners. Around a 200 by 100
    // button the frame measures 228 by 128, and each bar fills the band from 6 to 14 units outside
    // the edge.
    const float w = r.right - r.left + 2 * (gap + bar), h = r.top - r.bottom + 2 * (gap + bar);
    UiPainter& p = sprites_.painter();
    p.shape({cx, r.top + gap + bar * 0.5f, w, bar, 0, kFocus, 1}, UiPainter::Shape::Rect);
    p.shape({cx, r.bottom - gap - bar * 0.5f, w, bar, 0, kFocus, 1}, UiPainter::Shape::Rect);
    p.shape({r.left - gap - bar * 0.5f, cy, bar, h, 0, kFocus, 1}, UiPainter::Shape::Rect);
    p.shape({r.right + gap + bar * 0.5f, cy, bar, h, 0, kFocus, 1}, UiPainter::Shape::Rect);
}

// The fill amount travels on the quad, so drawing and cover() both work from the same partly
// filled image.
UiPainter::Quad UiDrawer::imageQuad(const engine::Image& image, const Turn& turn) const {
    UiPainter::Quad q = quadOf(image, image.color, turn);
    q.fill = image.fillAmount();
    return q;
}

// Dimmed while it takes no presses, darker while held.
engine::Color UiDrawer::buttonLook(const engine::Button& button, engine::Color c) {
    // Not being interactable is tested first, so such a button looks dimmed even while it is held.
    return !button.interactable ? dimmedLook(c) : button.pressed() ? pressedLook(c) : c;
}

// A button with no picture of its own and none beside it: a rounded face.
bool UiDrawer::plainFace(const engine::Button& button) {
    return button.sprite.empty() && !button.object().getComponent<engine::Image>();
}

// The turn is a parameter because cover() asks for the unturned face, while drawing passes the
// wheel's real turn.
std::optional<SpriteDrawer::Paint> UiDrawer::buttonPaint(const engine::Button& button, const Turn& turn) {
    if (plainFace(button)) {
        return SpriteDrawer::Paint{
            quadOf(button, buttonLook(button, tinted(kButtonFace, button.color)), turn),
            UiPainter::Shape::Rounded};
    }
    // A picture beside the button is an image of its own, and covers as one.
    if (button.sprite.empty()) return std::nullopt;
    return sprites_.paintOf(button.sprite, quadOf(button, buttonLook(button, button.color), turn));
}

void UiDrawer::image(const engine::Image& image, const Turn& turn) {
    sprites_.draw(image.sprite, imageQuad(image, turn), pixelsPerUnit_);
}

void UiDrawer::button(const engine::Button& button, const Turn& turn) {
    if (plainFace(button)) {
        // Dereferencing is sound here: buttonPaint returns a value whenever plainFace holds. A
        // change to one condition has to be made to both.
        SpriteDrawer::Paint face = *buttonPaint(button, turn);
        sprites_.painter().shape(face.quad, face.shape);
        return;
    }
    if (!button.sprite.empty()) {
        sprites_.draw(button.sprite, quadOf(button, buttonLook(button, button.color), turn), pixelsPerUnit_);
        return;
    }
    // The picture is the image beside it, already drawn: shade it for the state.
    if (button.pressed())
        sprites_.painter().shape(quadOf(button, {0, 0, 0, 0.3f}, turn), UiPainter::Shape::Rounded);
    // Tested apart from the press, so both shades can lie over the picture; buttonLook picks just
    // one.
    if (!button.interactable)
        sprites_.painter().shape(quadOf(button, {0.3f, 0.3f, 0.3f, 0.45f}, turn), UiPainter::Shape::Rounded);
}

void UiDrawer::slider(const engine::Slider& slider) {
    engine::Widget::Rect r = slider.rect();
    float width = r.right - r.left, height = r.top - r.bottom;
    float cy = (r.bottom + r.top) * 0.5f;
    float t = slider.normalizedValue();
    auto look = [&slider](engine::Color c) { return slider.interactable ? c : dimmedLook(c); };
    // The same quad is painted twice, first whole as the track and then with its fill set to the
    // value. For a slider 200 wide and 40 high starting at x = -100, a value of 0.25 gives a bar
    // 16 high and a handle 40 across, centred at x = -50. At either end, half of the handle
    // reaches past the rectangle.
    UiPainter::Quad track{(r.left + r.right) * 0.5f, cy, width, height * 0.4f, 0, look(kTrack), 1};
    sprites_.painter().shape(track, UiPainter::Shape::Rounded);
    track.color = look(kTrackFill);
    track.fill = t;
    sprites_.painter().shape(track, UiPainter::Shape::Rounded);
    UiPainter::Quad handle{r.left + t * width, cy, height, height, 0, look(kHandle), 1};
    sprites_.painter().shape(handle, UiPainter::Shape::Circle);
}

void UiDrawer::text(const engine::Text& text, const Turn& turn) {
    UiPainter::Quad q = quadOf(text, text.color, turn);
    // The rectangle is rebuilt upright around the centre that has already been moved, because the
    // rotation is handed to the text renderer separately.
    engine::Widget::Rect r{q.x - q.width * 0.5f, q.y - q.height * 0.5f, q.x + q.width * 0.5f,
                           q.y + q.height * 0.5f};
    sprites_.text().draw(sprites_.painter(), text.text, static_cast<float>(text.fontSize), text.color, r,
                         text.alignment, pixelsPerUnit_, q.degrees);
}

void UiDrawer::wheel(const controls::SteeringWheel& wheel) {
    // A wheel that has its own picture turns that picture instead.
    if (wheel.object().getComponent<engine::Image>()) return;
    engine::Vec3 c = wheel.object().position();
    // The shorter side sets the size, so the wheel stays round and fits a rectangle that is not
    // square.
    float size = std::min(wheel.width, wheel.height);
    float degrees = -wheel.angle();
    UiPainter& p = sprites_.painter();
    p.shape({c.x, c.y, size, size, degrees, kWheelRim, 1}, UiPainter::Shape::Ring, 0.2f);
    for (float spoke : {0.0f, 120.0f, 240.0f}) {
        // Spokes from the hub to the rim at 90 (down), 210 and 330 degrees: a wheel's classic Y.
        float a = (spoke - 90 + degrees) * engine::Quat::kDegToRad;
        float reach = size * 0.22f;
        // Each spoke is centred at 0.22 of the size and is 0.44 long, so it starts at the wheel's
        // centre. For a size of 200 it ends 88 units out, within the radius of 100.
        p.shape({c.x + std::cos(a) * reach, c.y + std::sin(a) * reach, size * 0.44f, size * 0.08f,
                 spoke - 90 + degrees, kWheelRim, 1},
                UiPainter::Shape::Rect);
    }
    // Painted after the spokes to cover the place where they meet.
    p.shape({c.x, c.y, size * 0.22f, size * 0.22f, degrees, kWheelRim, 1}, UiPainter::Shape::Circle);
    // The mark sits at the top when the wheel is at rest. Turned 90 clockwise, degrees is -90 and
    // the mark's angle becomes 0, which puts it on the right.
    float top = (90 + degrees) * engine::Quat::kDegToRad;
    p.shape({c.x + std::cos(top) * size * 0.45f, c.y + std::sin(top) * size * 0.45f, size * 0.1f, size * 0.1f,
             degrees, kWheelMark, 1},
            UiPainter::Shape::Circle);
}

}  // namespace desktop
