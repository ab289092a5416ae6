#pragma once

#include <array>

#include "desktop/input/control_bindings.h"
#include "desktop/input/pointer_input.h"
#include "desktop/ui/menu_focus.h"

namespace engine {
class Engine;
}

namespace desktop {

// Keys and a game pad on the on-screen controls: steering turns the live wheels through their axis,
// the other actions hold the buttons they stand for, by name, as a finger would (pressed while held,
// clicked on release). A pedal held while the controls are away (a stop hides them) is taken up again
// as soon as they are back. In a menu or a dialog the arrows move a focus instead and Enter presses it.
// The keys also go into the engine's input state for keyboard driving.
class ControlDriver {
  public:
    enum class Source { Keyboard, Pad };

    ControlDriver(engine::Engine& engine, PointerInput& pointer) : engine_(engine), pointer_(pointer) {}

    void press(Source source, ControlAction action, engine::Key key);
    void release(Source source, ControlAction action, engine::Key key);
    // The pad's stick, -1 (full left) .. 1.
    void setStick(float x) { stick_ = x; }
    // Everything lets go without clicking, as when the window loses the keyboard.
    void releaseAll();
    // Once a frame, before the game reads its input.
    void apply();

    bool statsOverlay() const { return statsOverlay_; }
    float steeringAxis() const;
    MenuFocus& focus() { return focus_; }
    const MenuFocus& focus() const { return focus_; }

  private:
    static PointerInput::FingerId holderId(Source source, ControlAction action);
    engine::Button* findButton(ControlAction action);
    engine::Button* backButton() const;
    // No pedal or wheel to drive with, or a dialog over them.
    bool inMenu();
    void retakePedals();
    void writeKey(Source source, engine::Key key, bool down);

    engine::Engine& engine_;
    PointerInput& pointer_;
    std::array<std::array<bool, kControlActionCount>, 2> held_{};
    // What each held action was taken to mean when it went down, so that it lets go of the same.
    std::array<std::array<ControlAction, kControlActionCount>, 2> meant_{};
    std::array<std::array<bool, engine::InputState::kKeyCount>, 2> keys_{};
    float stick_ = 0;
    float lastAxis_ = 0;
    bool statsOverlay_ = false;
    MenuFocus focus_;
};

}  // namespace desktop
