#pragma once

#include <utility>
#include <vector>

#include "platform/engine/core/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/widget_visibility.h"

namespace engine {
class World;
}

namespace desktop {

// The button that keys and a pad act on when they work the menus: arrows or the d-pad move it to the
// nearest live button that way, Enter or the pad's A presses it. It stays within the topmost open
// dialog while there is one; it is drawn only once the player has moved it or pressed with it. On a
// scroll strip it walks the strip's buttons, each scrolled to the strip's middle as it comes to it.
class MenuFocus {
  public:
    enum class Direction { Up, Down, Left, Right };

    // The focused button, or the first one of the topmost dialog (the first live one on the screen when
    // no dialog is open, or the one at a strip's middle) when the old focus is gone or out of reach;
    // nullptr when nothing is pressable.
    engine::Button* current(engine::World& world);
    void move(engine::World& world, Direction direction);

    // The part of the canvas the window shows, and what the ads cover of it (canvas units): the focus
    // only goes to buttons the player can see there.
    void setCanvas(engine::WidgetVisibility::CanvasSize canvas, std::vector<engine::Widget::Rect> ads = {}) {
        canvas_ = canvas;
        ads_ = std::move(ads);
    }

    bool shown() const { return shown_; }
    void show() { shown_ = true; }
    // A finger took over: the focus hides until keys come back to it.
    void hide() { shown_ = false; }

  private:
    std::vector<engine::Button*> reachable(engine::World& world) const;
    bool seen(engine::World& world, engine::Button& button) const;

    engine::Ref<engine::Button> focused_;
    engine::WidgetVisibility::CanvasSize canvas_;
    std::vector<engine::Widget::Rect> ads_;
    bool shown_ = false;
};

}  // namespace desktop
