/*
 * Fixed tables and switches that turn SDL keys and pad buttons into game actions, and actions into
 * on-screen button names or engine keys. A key press is looked up with its engine key in one row,
 * while a pad press takes its action from the pad table and its engine key from a separate switch.
 * The driver then asks whether the action means something else in a menu. There is no mutable
 * state, and the spans and pointers handed out refer to static data that stays valid for the whole
 * run.
 */
#include "desktop/input/control_bindings.h"

#include <algorithm>
#include <array>

namespace desktop {

namespace {

using A = ControlAction;
using EK = engine::Key;

// Two keys may share an action yet write different engine keys: Up and W both accelerate, but as
// EK::Up and EK::W. Keep the array size equal to the number of rows, since spare rows would be
// zeroed and bind SDLK_UNKNOWN to Accelerate.
constexpr std::array<ControlBindings::Key, 16> kKeys = {{
    {SDLK_UP, EK::Up, A::Accelerate},
    {SDLK_w, EK::W, A::Accelerate},
    {SDLK_DOWN, EK::Down, A::Brake},
    {SDLK_s, EK::S, A::Brake},
    {SDLK_LEFT, EK::Left, A::SteerLeft},
    {SDLK_a, EK::A, A::SteerLeft},
    {SDLK_RIGHT, EK::Right, A::SteerRight},
    {SDLK_d, EK::D, A::SteerRight},
    {SDLK_SPACE, EK::Space, A::HandBrake},
    {SDLK_c, EK::C, A::ChangeView},
    {SDLK_h, EK::H, A::Horn},
    {SDLK_p, EK::P, A::Pause},
    {SDLK_ESCAPE, EK::Escape, A::Back},
    {SDLK_RETURN, EK::Enter, A::Confirm},
    {SDLK_KP_ENTER, EK::Enter, A::Confirm},
    {SDLK_F3, EK::F3, A::StatsOverlay},
}};

// The triggers and the left stick are axes, so they are handled in Gamepads and have no row here.
constexpr std::array<ControlBindings::PadButton, 10> kPadButtons = {{
    {SDL_CONTROLLER_BUTTON_A, A::HandBrake},
    {SDL_CONTROLLER_BUTTON_B, A::Horn},
    {SDL_CONTROLLER_BUTTON_Y, A::ChangeView},
    {SDL_CONTROLLER_BUTTON_X, A::Confirm},
    {SDL_CONTROLLER_BUTTON_START, A::Pause},
    {SDL_CONTROLLER_BUTTON_BACK, A::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, A::Accelerate},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, A::Brake},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, A::SteerLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, A::SteerRight},
}};

// The order of names outranks the draw order: a live "Accelerator" is chosen before a "Race" drawn
// above it.
constexpr std::string_view kAccelerate[] = {"Accelerator", "Race"};
constexpr std::string_view kBrake[] = {"Brake", "Reverse"};
// Names are compared exactly, case included, so both spellings are needed.
constexpr std::string_view kHandBrake[] = {"Handbrake", "HandBrake"};
constexpr std::string_view kChangeView[] = {"ChangeView", "Camera"};
constexpr std::string_view kHorn[] = {"Horn"};
// Resume first: while the pause dialog is open the same key takes the game back.
constexpr std::string_view kPause[] = {"Resume", "Pause"};
// Outside a dialog: the screen's own way back, else the level's pause, else the menu's exit.
constexpr std::string_view kBack[] = {"Back", "Pause", "Exit"};

}  // namespace

std::span<const ControlBindings::Key> ControlBindings::keys() {
    return kKeys;
}

std::span<const ControlBindings::PadButton> ControlBindings::padButtons() {
    return kPadButtons;
}

// Returns the first matching row, or nullptr for a key that has no binding.
const ControlBindings::Key* ControlBindings::findKey(SDL_Keycode key) {
    auto it = std::find_if(kKeys.begin(), kKeys.end(), [key](const Key& k) { return k.key == key; });
    return it == kKeys.end() ? nullptr : &*it;
}

std::span<const std::string_view> ControlBindings::buttonNames(ControlAction action) {
    switch (action) {
        case A::Accelerate:
            return kAccelerate;
        case A::Brake:
            return kBrake;
        case A::HandBrake:
            return kHandBrake;
        case A::ChangeView:
            return kChangeView;
        case A::Horn:
            return kHorn;
        case A::Pause:
            return kPause;
        case A::Back:
            return kBack;
        // Steering reaches the wheels through the axis and Confirm presses the focused button, so
        // neither has a name to look up.
        case A::SteerLeft:
        case A::SteerRight:
        case A::Confirm:
        case A::FocusUp:
        case A::FocusDown:
        case A::FocusLeft:
        case A::FocusRight:
        case A::StatsOverlay:
            return {};
    }
    return {};
}

// Serves the pad, whose table has no engine keys. The keyboard uses its own row instead, so W is
// written as EK::W although Accelerate gives EK::Up here.
engine::Key ControlBindings::engineKeyOf(ControlAction action) {
    switch (action) {
        case A::Accelerate:
            return EK::Up;
        case A::Brake:
            return EK::Down;
        case A::SteerLeft:
            return EK::Left;
        case A::SteerRight:
            return EK::Right;
        case A::HandBrake:
            return EK::Space;
        case A::ChangeView:
            return EK::C;
        case A::Horn:
            return EK::H;
        case A::Pause:
            return EK::P;
        case A::Back:
            return EK::Escape;
        case A::Confirm:
            return EK::Enter;
        case A::FocusUp:
            return EK::Up;
        case A::FocusDown:
            return EK::Down;
        case A::FocusLeft:
            return EK::Left;
        case A::FocusRight:
            return EK::Right;
        case A::StatsOverlay:
            return EK::F3;
    }
    return EK::Enter;
}

// Pad A is bound to HandBrake and pad B to Horn, so in a menu they become Confirm and Back. Space
// and H carry the same two actions from the keyboard and keep them, which is why the source has to
// be passed in.
ControlAction ControlBindings::inMenu(ControlAction action, bool fromPad) {
    switch (action) {
        case A::Accelerate:
            return A::FocusUp;
        case A::Brake:
            return A::FocusDown;
        case A::SteerLeft:
            return A::FocusLeft;
        case A::SteerRight:
            return A::FocusRight;
        case A::HandBrake:
            return fromPad ? A::Confirm : action;
        case A::Horn:
            return fromPad ? A::Back : action;
        default:
            return action;
    }
}

}  // namespace desktop
