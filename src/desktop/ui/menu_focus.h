#pragma once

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
// dialog while there is one; it is drawn only once the player has moved it or pressed with it.
class MenuFocus {
  public:
    enum class Direction { Up, Down, Left, Right };

    // The focused button, or the first one of the topmost dialog (the first live one on the screen when
    // no dialog is open) when the old focus is gone or out of reach; nullptr when nothing is pressable.
    engine::Button* current(engine::World& world);
    void move(engine::World& world, Direction direction);

    // The part of the canvas the window shows: the focus only goes to buttons the player can see there.
    void setCanvas(engine::WidgetVisibility::CanvasSize canvas) { canvas_ = canvas; }

    bool shown() const { return shown_; }
    void show() { shown_ = true; }
    // A finger took over: the focus hides until keys come back to it.
    void hide() { shown_ = false; }

  private:
    std::vector<engine::Button*> reachable(engine::World& world) const;

    engine::Ref<engine::Button> focused_;
    engine::WidgetVisibility::CanvasSize canvas_;
    bool shown_ = false;
};

}  // namespace desktop
