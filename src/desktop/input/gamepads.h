#pragma once

#include <SDL.h>

#include <map>

#include "desktop/input/control_driver.h"
#include "desktop/render/sdl_handles.h"

namespace desktop {

// Game pads as SDL sees them, opened when plugged in: the left stick steers, the right trigger
// accelerates and the left one brakes, and the face buttons stand for the on-screen buttons their
// binding names.
class Gamepads {
  public:
    static constexpr float kStickDeadZone = 0.15f;
    static constexpr float kTriggerOn = 0.35f;
    static constexpr float kTriggerOff = 0.25f;

    explicit Gamepads(ControlDriver& controls) : controls_(controls) {}

    // True when the event was a pad's.
    bool handle(const SDL_Event& event);

  private:
    void trigger(float value, ControlAction action, bool& held);

    ControlDriver& controls_;
    std::map<SDL_JoystickID, ControllerPtr> pads_;
    bool accelerating_ = false;
    bool braking_ = false;
};

}  // namespace desktop
