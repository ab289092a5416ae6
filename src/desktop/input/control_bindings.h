#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/core/input_state.h"

namespace desktop {

// What a key or a pad control means in the game's terms. Most stand for an on-screen button found by
// name, so that whichever control scheme is on screen decides what the press does.
enum class ControlAction {
    Accelerate,
    Brake,
    SteerLeft,
    SteerRight,
    HandBrake,
    ChangeView,
    Horn,
    Pause,    // Pauses, or resumes when the pause dialog is open.
    Back,     // The open dialog's way out, else the screen's back button, else pause.
    Confirm,  // The focused button.
    FocusUp,  // Moving the focus; the arrows and the d-pad do this while the player is in a menu.
    FocusDown,
    FocusLeft,
    FocusRight,
    StatsOverlay,
};
inline constexpr int kControlActionCount = static_cast<int>(ControlAction::StatsOverlay) + 1;

// The one table of keys, pad buttons and the on-screen buttons they stand for.
class ControlBindings {
  public:
    struct Key {
        SDL_Keycode key;
        engine::Key engineKey;  // Also written into the engine's input state, for keyboard driving.
        ControlAction action;
    };
    struct PadButton {
        SDL_GameControllerButton button;
        ControlAction action;
    };

    static std::span<const Key> keys();
    static std::span<const PadButton> padButtons();
    static const Key* findKey(SDL_Keycode key);
    // Button object names, in the order they are looked for; empty for actions that press no button.
    static std::span<const std::string_view> buttonNames(ControlAction action);
    // The engine keys that a pad's stick and triggers stand in for.
    static engine::Key engineKeyOf(ControlAction action);
    // What a driving action means while the player is in a menu or a dialog rather than at the
    // wheel: the arrows move the focus, the pad's A presses and B goes back. Others mean themselves.
    static ControlAction inMenu(ControlAction action, bool fromPad);
};

}  // namespace desktop
