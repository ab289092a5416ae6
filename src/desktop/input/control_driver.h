#pragma once

#include <array>

#include "desktop/input/control_bindings.h"
#include "desktop/input/pointer_input.h"

namespace engine {
class Engine;
}

namespace desktop {

// Keys and a game pad on the on-screen controls: steering turns the live wheels through their axis,
// the other actions hold the buttons they stand for, by name, as a finger would (pressed while held,
// clicked on release). The keys also go into the engine's input state for keyboard driving.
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

  private:
    static PointerInput::FingerId holderId(Source source, ControlAction action);
    engine::Button* findButton(ControlAction action) const;
    void writeKey(Source source, engine::Key key, bool down);

    engine::Engine& engine_;
    PointerInput& pointer_;
    std::array<std::array<bool, kControlActionCount>, 2> held_{};
    std::array<std::array<bool, engine::InputState::kKeyCount>, 2> keys_{};
    float stick_ = 0;
    float lastAxis_ = 0;
    bool statsOverlay_ = false;
};

}  // namespace desktop
