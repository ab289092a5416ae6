#pragma once

#include <optional>
#include <vector>

#include "desktop/render/cover_mask.h"
#include "desktop/render/sprite_drawer.h"
#include "desktop/ui/canvas_view.h"
#include "desktop/ui/menu_focus.h"
#include "desktop/ui/ui_layers.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class World;
}  // namespace engine

namespace desktop {

// Draws the canvas's widgets and steering wheels, bottom first. Anything on or under a wheel's object
// turns with the wheel, about its centre.
class UiDrawer {
  public:
    explicit UiDrawer(SpriteDrawer& sprites) : sprites_(sprites) {}

    // `layers` are the canvas's as UiLayers gives them this frame. `focus`, when shown, is framed over
    // everything else.
    void draw(engine::World& world, const std::vector<UiLayer>& layers, const CanvasView& view,
              MenuFocus* focus = nullptr);
    // Where drawing these layers will paint opaque faces, for the 3D view to leave undrawn: images and
    // buttons of an opaque colour, neither textured nor turned nor cut short.
    UiCover cover(const std::vector<UiLayer>& layers, const CanvasView& view);

  private:
    struct Turn {
        float cx = 0, cy = 0, degrees = 0;
    };

    UiPainter::Quad imageQuad(const engine::Image& image, const Turn& turn) const;
    static engine::Color buttonLook(const engine::Button& button, engine::Color c);
    static bool plainFace(const engine::Button& button);
    // What a button paints first, under its label; none when its face is the image beside it.
    std::optional<SpriteDrawer::Paint> buttonPaint(const engine::Button& button, const Turn& turn);
    void image(const engine::Image& image, const Turn& turn);
    void button(const engine::Button& button, const Turn& turn);
    void slider(const engine::Slider& slider);
    void text(const engine::Text& text, const Turn& turn);
    void wheel(const controls::SteeringWheel& wheel);
    void focusFrame(const engine::Button& button);
    UiPainter::Quad quadOf(const engine::Widget& widget, engine::Color color, const Turn& turn) const;
    static Turn turnOf(const engine::SceneObject& object);

    SpriteDrawer& sprites_;
    float pixelsPerUnit_ = 1;
};

}  // namespace desktop
