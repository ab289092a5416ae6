#pragma once

#include <span>
#include <string_view>

namespace engine {
class Button;
class SceneObject;
class World;
}  // namespace engine

namespace desktop {

// The button Enter presses: the first live button of the topmost open dialog. A dialog is a child of a
// dialog holder (an object named "Dialogues" or "Dialogs"), or a panel that blocks the pointer (an
// image taking it) with buttons on it.
class DialogFocus {
  public:
    static std::span<const std::string_view> holderNames();
    static engine::Button* focusedButton(engine::World& world);
    // The dialog a button sits on; nullptr when it is on none.
    static const engine::SceneObject* dialogOf(const engine::SceneObject& object);
};

}  // namespace desktop
