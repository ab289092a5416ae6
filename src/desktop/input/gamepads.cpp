/*
 * Turns SDL controller events into presses, releases and a stick position on the control driver,
 * and keeps the connected pads open. The pads share one stick value and one held flag per trigger,
 * so they act together as a single input source. The result of handling tells the caller whether
 * the event was a controller's and needs no further routing.
 */
#include "desktop/input/gamepads.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

float axisValue(Sint16 raw) {
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

bool Gamepads::handle(const SDL_Event& event) {
    using Source = ControlDriver::Source;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, but on removal it is an instance id, so the map is
            // keyed by the instance id.
            ControllerPtr pad(SDL_GameControllerOpen(event.cdevice.which));
            if (pad) pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()))] = std::move(pad);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            pads_.erase(event.cdevice.which);
            // The shared state is reset only when the last pad goes. Feeding 0 to the triggers
            // releases a held pedal the way letting go would.
            if (pads_.empty()) {
                controls_.setStick(0);
                trigger(0, ControlAction::Accelerate, accelerating_);
                trigger(0, ControlAction::Brake, braking_);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            float v = axisValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                controls_.setStick(std::abs(v) < kStickDeadZone ? 0.0f : v);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                trigger(v, ControlAction::Accelerate, accelerating_);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                trigger(v, ControlAction::Brake, braking_);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (const auto& binding : ControlBindings::padButtons()) {
                if (binding.button != event.cbutton.button) continue;
                engine::Key key = ControlBindings::engineKeyOf(binding.action);
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    controls_.press(Source::Pad, binding.action, key);
                else
                    controls_.release(Source::Pad, binding.action, key);
            }
            // A button without a binding still counts as handled.
            return true;
        default:
            return false;
    }
}

// `held` refers to accelerating_ or braking_ and is updated here, so a stream of axis values gives
// one press and one release. A value between the two thresholds changes nothing.
void Gamepads::trigger(float value, ControlAction action, bool& held) {
    // Two thresholds, so a trigger resting near one does not flicker the pedal.
    engine::Key key = ControlBindings::engineKeyOf(action);
    if (!held && value >= kTriggerOn) {
        held = true;
        controls_.press(ControlDriver::Source::Pad, action, key);
    } else if (held && value <= kTriggerOff) {
        held = false;
        controls_.release(ControlDriver::Source::Pad, action, key);
    }
}

}  // namespace desktop
