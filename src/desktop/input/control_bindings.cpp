#include "desktop/input/control_bindings.h"

#include <algorithm>
#include <array>

namespace desktop {

namespace {

using A = ControlAction;
using EK = engine::Key;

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
    {SDLK_ESCAPE, EK::Escape, A::Pause},
    {SDLK_RETURN, EK::Enter, A::Confirm},
    {SDLK_KP_ENTER, EK::Enter, A::Confirm},
    {SDLK_F3, EK::F3, A::StatsOverlay},
}};

constexpr std::array<ControlBindings::PadButton, 6> kPadButtons = {{
    {SDL_CONTROLLER_BUTTON_A, A::HandBrake},
    {SDL_CONTROLLER_BUTTON_B, A::Horn},
    {SDL_CONTROLLER_BUTTON_Y, A::ChangeView},
    {SDL_CONTROLLER_BUTTON_X, A::Confirm},
    {SDL_CONTROLLER_BUTTON_START, A::Pause},
    {SDL_CONTROLLER_BUTTON_BACK, A::Pause},
}};

constexpr std::string_view kAccelerate[] = {"Accelerator", "Race"};
constexpr std::string_view kBrake[] = {"Brake", "Reverse"};
constexpr std::string_view kHandBrake[] = {"HandBrake"};
constexpr std::string_view kChangeView[] = {"ChangeView", "Camera"};
constexpr std::string_view kHorn[] = {"Horn"};
constexpr std::string_view kPause[] = {"Pause"};

}  // namespace

std::span<const ControlBindings::Key> ControlBindings::keys() {
    return kKeys;
}

std::span<const ControlBindings::PadButton> ControlBindings::padButtons() {
    return kPadButtons;
}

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
        case A::SteerLeft:
        case A::SteerRight:
        case A::Confirm:
        case A::StatsOverlay:
            return {};
    }
    return {};
}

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
        case A::Confirm:
            return EK::Enter;
        case A::StatsOverlay:
            return EK::F3;
    }
    return EK::Enter;
}

}  // namespace desktop
